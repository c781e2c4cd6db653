/*
 * Packs lists of assets into zip bundles, opens them through AssetBundle and checks what loads,
 * what is refused and what unloading does to assets already handed out. Later tests follow
 * built-in pictures and bundle pictures through BuiltinResources and LoadedSprites. Those two keep
 * state that outlasts a test, so the tests using them clear it first and last, and one test's
 * registrations cannot answer another's lookups. Tests that need a real file work in a
 * TempDataFolder.
 */
#include "engine/asset_bundle.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/builtin_resources.h"
#include "engine/engine.h"
#include "engine/loaded_sprites.h"
#include "testing/bundle_fixture.h"
#include "testing/temp_data_folder.h"

namespace dobon::engine {
namespace {

using testing::BundleAsset;
using testing::MakeBundle;
using testing::TinyPng;

// One asset of each type, in the order GetAllAssetNames must give back. The length of table is
// given because its first byte is zero, and a string made from the bare literal would be empty.
const std::vector<BundleAsset> kAssets = {
    {"icon_00010001", "sprite", TinyPng(), "face/icon_00010001.png"},
    {"Voice_01", "audio", "RIFF....WAVE", "voice_01.wav"},
    {"hello", "text", "こんにちは", ""},
    {"table", "data", std::string("\0\1\2", 3), "bin/table"},
};

// The unnamed stream closes at the end of the statement, so the file is complete before the caller
// goes on to open it.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(AssetBundleTest, ListsAndLoadsAssetsByNameFromMemoryAndFromAFile) {
  testing::TempDataFolder folder;
  const std::string bytes = MakeBundle(kAssets);
  WriteFile(folder.path() / "b", bytes);
  std::string error;
  // Both ways of opening must behave alike. The list is built before the first pass and holds both
  // bundles until the loop ends.
  for (auto bundle : {AssetBundle::LoadFromMemory(bytes, &error),
                      AssetBundle::LoadFromFile(folder.path() / "b")}) {
    ASSERT_NE(bundle, nullptr) << error;
    EXPECT_EQ(bundle->GetAllAssetNames(),
              (std::vector<std::string>{"icon_00010001", "Voice_01", "hello", "table"}));

    // The lookup ignores case, but the asset keeps the spelling of the manifest.
    AssetPtr sprite = bundle->LoadAsset("ICON_00010001", AssetType::kSprite);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Name(), "icon_00010001");
    ASSERT_NE(sprite->Picture(), nullptr);
    EXPECT_EQ(sprite->Picture()->width, 2);
    EXPECT_EQ(sprite->Picture()->rgba[0], 0xff);
    // Pointers are compared here, so a typed and an untyped lookup must share one object; an equal
    // copy would fail.
    EXPECT_EQ(bundle->LoadAsset("icon_00010001"), sprite) << "loaded once, shared after";

    EXPECT_EQ(bundle->LoadAsset("voice_01", AssetType::kAudio)->Bytes(), "RIFF....WAVE");
    EXPECT_EQ(bundle->LoadAsset("hello")->Bytes(), "こんにちは");
    EXPECT_EQ(bundle->LoadAsset("table", AssetType::kData)->Bytes(), std::string("\0\1\2", 3));
    EXPECT_EQ(bundle->LoadAsset("hello", AssetType::kSprite), nullptr) << "another type";
    EXPECT_EQ(bundle->LoadAsset("face/icon_00010001.png"), nullptr) << "names, not files";
    EXPECT_FALSE(bundle->Contains("missing"));
  }
}

TEST(AssetBundleTest, UnloadKeepsOrMarksWhatWasLoaded) {
  auto bundle = AssetBundle::LoadFromMemory(MakeBundle(kAssets));
  ASSERT_NE(bundle, nullptr);
  AssetPtr kept = bundle->LoadAsset("hello");
  bundle->Unload(false);
  EXPECT_FALSE(bundle->IsLoaded());
  // This asset was not loaded before the unload, so answering would need the closed archive.
  EXPECT_EQ(bundle->LoadAsset("table"), nullptr);
  EXPECT_TRUE(bundle->GetAllAssetNames().empty());
  EXPECT_FALSE(kept->IsUnloaded());
  EXPECT_EQ(kept->Bytes(), "こんにちは");

  auto other = AssetBundle::LoadFromMemory(MakeBundle(kAssets));
  AssetPtr marked = other->LoadAsset("hello");
  // The asset in hand is const, yet its answer changes, because it holds a shared pointer to a
  // flag instead of a value of its own.
  other->Unload(true);
  EXPECT_TRUE(marked->IsUnloaded());
}

TEST(AssetBundleTest, RefusesBundlesThatDoNotCheck) {
  using testing::BundleManifest;
  using testing::MakeZip;
  // Packs two small files beside the manifest, so a listing can name a file that exists at the top
  // (a) or in a folder (dir/b).
  const auto withManifest = [](const std::string& manifest) {
    return MakeZip({{"manifest.json", manifest}, {"a", "x"}, {"dir/b", "y"}});
  };
  // A manifest of one asset. Its content field stays empty because the bytes are those
  // withManifest packs.
  const auto listing = [&](const std::string& name, const std::string& type,
                           const std::string& file) {
    return withManifest(BundleManifest({{name, type, "", file}}));
  };
  // The size cases lie just past their limits: a name of 201 bytes against 200, and a good
  // manifest followed by 1,048,576 spaces, which fill the allowance alone, so the JSON in front
  // puts it over. In the case of the repeated name, A and a list different files but share one
  // key. The name dir/b is refused although the archive has a file at that path.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"not a zip", "PK\3\4 but nothing after"},
      {"no manifest", MakeZip({{"a", "x"}})},
      {"manifest not JSON", withManifest("{\"assets\":[")},
      {"manifest not a list", withManifest(R"({"assets":{}})")},
      {"entry without a file", withManifest(R"({"assets":[{"name":"a","type":"data"}]})")},
      {"entry of the wrong kind",
       withManifest(R"({"assets":[{"name":1,"type":"data","file":"a"}]})")},
      {"unknown type", listing("a", "movie", "a")},
      {"file missing", listing("a", "data", "nothing")},
      {"climbing path", listing("a", "data", "../a")},
      {"absolute path", listing("a", "data", "/a")},
      {"dot segment", listing("a", "data", "dir/./b")},
      {"backslash path", listing("a", "data", "dir\\b")},
      {"name is a path", listing("dir/b", "data", "dir/b")},
      {"name with a control character", listing("a\n", "data", "a")},
      {"name too long", listing(std::string(AssetBundle::kMaxNameBytes + 1, 'n'), "data", "a")},
      {"name twice",
       withManifest(BundleManifest({{"A", "data", "", "a"}, {"a", "data", "", "dir/b"}}))},
      {"manifest too large", withManifest(BundleManifest({{"a", "data", "", "a"}}) +
                                          std::string(AssetBundle::kMaxManifestBytes, ' '))},
  };
  for (const auto& c : cases) {
    // A new string for each case, so a reason left by an earlier one cannot satisfy the check
    // below.
    std::string error;
    EXPECT_EQ(AssetBundle::LoadFromMemory(c.bytes, &error), nullptr) << c.what;
    // Only the presence of a reason is checked, so its wording can change freely.
    EXPECT_FALSE(error.empty()) << c.what;
  }
  // A listing that keeps the rules must open with the same helpers; otherwise a mistake in them
  // could be what refuses the cases above.
  EXPECT_NE(AssetBundle::LoadFromMemory(listing("b", "data", "dir/b")), nullptr) << "the control";
}

// Bad content in one entry must not keep the bundle from opening; only loading that asset fails.
TEST(AssetBundleTest, ADamagedAssetOrABadPictureLoadsAsNone) {
  // The search below needs this text byte for byte in the archive. Compressed, a run of 300 equal
  // letters would shrink and not be found.
  const std::string text(300, 'q');
  std::string bytes = testing::MakeZip({{"manifest.json", testing::BundleManifest({
                                                              {"t", "text", "", "t"},
                                                              {"p", "sprite", "", "p"},
                                                          })},
                                        {"t", text, true},
                                        {"p", "not a picture"}});
  const std::size_t at = bytes.find(text);
  ASSERT_NE(at, std::string::npos);
  // Changes content but no length, so the zip's directory still reads while the entry no longer
  // fits its stored CRC-32.
  bytes[at + 100] = 'x';
  auto bundle = AssetBundle::LoadFromMemory(bytes);
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundle->LoadAsset("t"), nullptr);
  EXPECT_EQ(bundle->LoadAsset("p"), nullptr);
}

TEST(AssetBundleTest, OpensAFileInTheNextFrame) {
  testing::TempDataFolder folder;
  WriteFile(folder.path() / "b", MakeBundle(kAssets));
  // The engine has to exist before the requests are made. Without one the files would be opened at
  // once and isDone would already be true.
  Engine engine;
  auto request = AssetBundle::LoadFromFileAsync(folder.path() / "b");
  auto missing = AssetBundle::LoadFromFileAsync(folder.path() / "none");
  EXPECT_FALSE(request->isDone());
  // One step answers both requests. A file that cannot be opened is done as well, with a reason in
  // place of a bundle.
  engine.Step(0.016);
  ASSERT_TRUE(request->isDone());
  ASSERT_NE(request->assetBundle(), nullptr);
  EXPECT_TRUE(request->assetBundle()->Contains("hello"));
  ASSERT_TRUE(missing->isDone());
  EXPECT_EQ(missing->assetBundle(), nullptr);
  EXPECT_FALSE(missing->error().empty());
}

// Find answers null when nothing fits, while Load makes a placeholder of the type asked for.
TEST(BuiltinResourcesTest, EveryLookupAnswersWithTheAssetOrAMarkedPlaceholder) {
  BuiltinResources::Clear();
  EXPECT_TRUE(BuiltinResources::Register("defalut/icon_dummy", AssetType::kSprite, TinyPng()));
  EXPECT_TRUE(BuiltinResources::Register("text/terms", AssetType::kText, "terms"));
  // A refused registration must leave nothing behind; two of these paths are looked up again
  // below.
  EXPECT_FALSE(BuiltinResources::Register("defalut/broken", AssetType::kSprite, "not a png"));
  EXPECT_FALSE(BuiltinResources::Register("../outside", AssetType::kText, "x"));
  EXPECT_FALSE(BuiltinResources::Register("", AssetType::kText, "x"));

  // The whole path is matched without regard to case. The asset's name is only the last part, in
  // the registered spelling.
  AssetPtr icon = BuiltinResources::Load("Defalut/Icon_Dummy", AssetType::kSprite);
  EXPECT_FALSE(icon->IsPlaceholder());
  EXPECT_EQ(icon->Name(), "icon_dummy");
  EXPECT_EQ(icon->Picture()->width, 2);
  EXPECT_EQ(BuiltinResources::Find("text/terms", AssetType::kText)->Bytes(), "terms");

  // The ways to miss: a path not registered, a path registered as another type, content that was
  // refused and a path that was refused.
  const struct {
    const char* path;
    AssetType type;
  } missing[] = {
      {"cyalume/cyalume_01", AssetType::kSprite}, {"text/terms", AssetType::kSprite},
      {"defalut/broken", AssetType::kSprite},     {"sound/se_none", AssetType::kAudio},
      {"../outside", AssetType::kText},
  };
  for (const auto& m : missing) {
    EXPECT_EQ(BuiltinResources::Find(m.path, m.type), nullptr) << m.path;
    AssetPtr placeholder = BuiltinResources::Load(m.path, m.type);
    ASSERT_NE(placeholder, nullptr) << m.path;
    EXPECT_TRUE(placeholder->IsPlaceholder());
    EXPECT_EQ(placeholder->Type(), m.type);
    // A sprite's placeholder brings a picture of its own, so code that draws it finds one; the
    // other types have none.
    EXPECT_EQ(placeholder->Picture() != nullptr, m.type == AssetType::kSprite);
  }
  EXPECT_EQ(BuiltinResources::Load("cyalume/cyalume_01", AssetType::kSprite)->Name(), "cyalume_01");
  BuiltinResources::Clear();
  EXPECT_TRUE(BuiltinResources::Load("text/terms", AssetType::kText)->IsPlaceholder());
}

// Being listed in LoadedSprites does not keep a sprite alive: it is found only while something
// else holds it. The stages below build on each other, so the order in which pointers are reset or
// reassigned matters.
TEST(LoadedSpritesTest, ARendererFindsLoadedSpritesByNameWhileTheyAreHeld) {
  LoadedSprites::Clear();
  BuiltinResources::Clear();
  ASSERT_TRUE(BuiltinResources::Register("defalut/icon_dummy", AssetType::kSprite, TinyPng()));
  EXPECT_NE(LoadedSprites::Find("ICON_DUMMY"), nullptr) << "built in, held by the registry";
  BuiltinResources::Load("cyalume/cyalume_01", AssetType::kSprite);
  EXPECT_EQ(LoadedSprites::Find("cyalume_01"), nullptr) << "a placeholder shows as missing";

  auto bundle = AssetBundle::LoadFromMemory(MakeBundle(kAssets));
  AssetPtr face = bundle->LoadAsset("icon_00010001", AssetType::kSprite);
  bundle->LoadAsset("hello");
  EXPECT_EQ(LoadedSprites::Find("icon_00010001"), face);
  EXPECT_EQ(LoadedSprites::Find("hello"), nullptr) << "sprites only";
  // The sprite is still held by face here, so it is the unloaded mark that hides it, not the lack
  // of a holder.
  bundle->Unload(true);
  EXPECT_EQ(LoadedSprites::Find("icon_00010001"), nullptr) << "unloaded with its bundle";

  auto again = AssetBundle::LoadFromMemory(MakeBundle(kAssets));
  face = again->LoadAsset("icon_00010001", AssetType::kSprite);
  // Both holders have to go, since a bundle keeps the objects it loaded.
  again.reset();
  face.reset();
  EXPECT_EQ(LoadedSprites::Find("icon_00010001"), nullptr) << "held by nobody any more";

  // A bundle opened again makes a second copy of a name; when that one is let go, the first,
  // still shown by a screen, answers again.
  auto first = AssetBundle::LoadFromMemory(MakeBundle(kAssets));
  AssetPtr shown = first->LoadAsset("icon_00010001", AssetType::kSprite);
  // Keeps the sprite usable after its archive closes, so it can be the older of two live copies.
  first->Unload(false);
  auto reopened = AssetBundle::LoadFromMemory(MakeBundle(kAssets));
  AssetPtr newer = reopened->LoadAsset("icon_00010001", AssetType::kSprite);
  // Each bundle made its own object; of two live copies the one loaded last answers.
  EXPECT_EQ(LoadedSprites::Find("icon_00010001"), newer);
  reopened.reset();
  newer.reset();
  EXPECT_EQ(LoadedSprites::Find("icon_00010001"), shown);
  shown.reset();

  // The app's own picture of that name stands behind the bundle's: the bundle's answers while
  // it is loaded, ours before and after.
  ASSERT_TRUE(
      BuiltinResources::RegisterPicture("face/icon_00010001", WebImage{1, 1, {1, 2, 3, 4}}));
  // A picture of 2 by 2 pixels at four bytes each needs 16 bytes, so 4 are refused.
  EXPECT_FALSE(BuiltinResources::RegisterPicture("face/short", WebImage{2, 2, {1, 2, 3, 4}}));
  // Kept for the last comparison: after the bundle's unload this same object must answer, not a
  // new copy of it.
  AssetPtr ours = LoadedSprites::Find("icon_00010001");
  ASSERT_NE(ours, nullptr);
  EXPECT_EQ(LoadedSprites::Find("face/icon_00010001"), ours) << "by its path as well";
  auto third = AssetBundle::LoadFromMemory(MakeBundle(kAssets));
  face = third->LoadAsset("icon_00010001", AssetType::kSprite);
  EXPECT_EQ(LoadedSprites::Find("icon_00010001"), face) << "the bundle's takes its place";
  third->Unload(true);
  EXPECT_EQ(LoadedSprites::Find("icon_00010001"), ours) << "and ours comes back";
  BuiltinResources::Clear();
  LoadedSprites::Clear();
}

}  // namespace
}  // namespace dobon::engine
