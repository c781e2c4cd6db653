#pragma once

namespace dobon::engine {
class GameObject;
}

namespace dobon::cards {

class Collection;

// Template names of the collection page's parts and of the card lists.
inline constexpr const char* kCollectionItemGroupTemplate = "CollectionItemGroup";
inline constexpr const char* kCollectionItemTemplate = "CollectionItem";
inline constexpr const char* kCollectionArchiveItemTemplate = "CollectionArchiveItem";
inline constexpr const char* kCardItemTemplate = "CardItem";
inline constexpr const char* kCardListTemplate = "CardList";
inline constexpr const char* kCardListSortTemplate = "CardListSort";
inline constexpr const char* kCardListArchiveTemplate = "CardListArchive";

// The group ("btnTitle", "goArrow", "itemParent"), the member tile (tapped itself; "txtName",
// "txtStock0".."txtStock4", "goNew", "goLock"), the archive tile, the card tile (tapped itself;
// "goTextParent/txtData", "txtSeseason", "imgSet", "goLock"), the card list ("btnSort",
// "tglFilter", "goParent", "goNotHave", "btnClose", "goDark"), its sort popup ("goParent" with
// one row "Sort<i>" per key, "btnClose") and the archive list.
void RegisterCollectionTemplates();

// The collection page "Collection" under the menu scene's root, hidden until it is shown.
Collection* BuildCollectionPage(engine::GameObject& parent);

}  // namespace dobon::cards
