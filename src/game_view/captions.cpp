/*
 * Finds the words for an object from its name, the names of its ancestors and the sprite it shows.
 * Caption lowers these strings and asks the tables in a fixed order: holder and name together,
 * then sprite, then name alone, and last the two-part names of special cards. The first hit wins,
 * and no hit gives an empty string. The tables are constant maps built on first use, so a call
 * changes no state besides that first construction. Because lookups are made with lowered text, a
 * key must itself be written in lower case to be found.
 */
#include "game_view/captions.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/game_object.h"

namespace dobon::game_view {
namespace {

// Works on a copy, so the caller's text is untouched. Just letter case is folded: underscores
// stay, which is why "btncancel" and "btn_cancel" need an entry of their own in the table below.
std::string Lower(std::string_view s) {
  std::string out(s);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, and a
  // plain char can be negative for bytes outside ASCII.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Words by object name, lower case.
const std::map<std::string, std::string, std::less<>>& Words() {
  // Built once, on the first call, and kept until the program ends, so the returned reference and
  // what is found through it stay valid. Several keys may share one caption, but a key can stand
  // here once: a map drops a repeated key without an error. The std::less<> comparator permits
  // lookups by string_view.
  static const std::map<std::string, std::string, std::less<>> words = {
      // The match table.
      {"buttondropcard", "出す"},
      {"buttontakecard", "引く"},
      {"buttonpass", "パス"},
      {"buttonpassnormal", "パス"},
      {"buttonpasssimple", "パス"},
      {"buttondobon", "ドボン!"},
      {"buttondobonreturn", "ドボン返し!"},
      {"buttonsort", "並べ替え"},
      {"btnsort", "並べ替え"},
      {"buttonmode", "表示切替"},
      {"buttonuseitem", "アイテム"},
      {"toggleautodraw", "自動で引く"},
      {"toggleautoplay", "オート"},
      {"togglenavi", "ナビ"},
      {"toggleprofile", "プロフィール"},
      {"toggleshutamp", "スタンプ"},
      {"togglereply", "返信"},
      // The match's announcements.
      {"fxpass", "パス"},
      {"fxagari", "あがり!"},
      {"fxpageone", "あと1枚"},
      {"fxburst", "バースト"},
      {"fxdobon", "ドボン!"},
      {"fxdobonreturn", "ドボン返し!"},
      {"fxrankup", "ランクアップ!"},
      {"fxrensho", "連勝!"},
      {"fxclassup", "クラスアップ!"},
      {"fxcomplete", "コンプリート!"},
      {"togglevibeon", "振動 オン"},
      {"togglevibeoff", "振動 オフ"},
      {"toggleguideon", "ガイド オン"},
      {"toggleguideoff", "ガイド オフ"},
      {"toggleautopasson", "自動パス オン"},
      {"toggleautopassoff", "自動パス オフ"},
      {"sliderbgm", "BGM"},
      {"sliderse", "効果音"},
      {"slidervoice", "ボイス"},
      // Common answers.
      {"ok", "OK"},
      {"btnok", "OK"},
      {"buttonok", "OK"},
      {"cancel", "キャンセル"},
      {"btncancel", "キャンセル"},
      {"btn_cancel", "キャンセル"},
      {"buttoncancel", "キャンセル"},
      {"close", "閉じる"},
      {"btnclose", "閉じる"},
      {"buttonclose", "閉じる"},
      {"buttonnext", "次へ"},
      {"btnnext", "次へ"},
      {"btnnextguide", "次へ"},
      {"btnforward", "進む"},
      {"btnafter", "次へ"},
      {"btnbefore", "前へ"},
      {"btnprevious", "前へ"},
      {"btnreturn", "戻る"},
      {"retry", "再試行"},
      {"start", "スタート"},
      {"left", "◀"},
      {"btnleft", "◀"},
      {"right", "▶"},
      {"btnright", "▶"},
      {"buttondetail", "詳細"},
      {"btninfo", "詳細"},
      {"btnhelp", "ヘルプ"},
      {"btn_on", "オン"},
      {"btn_off", "オフ"},
      {"btn_all", "すべて開く"},
      {"btnconsent", "同意する"},
      {"btndissent", "同意しない"},
      // Home and its pages.
      {"btngamestart", "ゲームスタート"},
      {"btnprofile", "プロフィール"},
      {"btnranking", "ランキング"},
      {"btnmission", "ミッション"},
      {"btnfriend", "フレンド"},
      {"btnnotice", "お知らせ"},
      {"btnevent", "イベント"},
      {"btnpresentbox", "プレゼント"},
      {"btnheart", "ハート"},
      {"btnadv", "動画でハート"},
      {"btn_adv", "動画でハート"},
      {"btnintimacy", "親密度"},
      {"btnmenu", "メニュー"},
      {"btnoption", "設定"},
      {"btnhomelock", "固定する"},
      {"btnhomeunlock", "固定を外す"},
      {"btntweet", "シェア"},
      {"btntwitter", "シェア"},
      {"twitter", "シェア"},
      {"btnhome", "ホーム"},
      {"btncollection", "コレクション"},
      {"btngacha", "ガチャ"},
      {"btnsingle", "ひとりで遊ぶ"},
      {"btnmulti", "みんなで遊ぶ"},
      {"btnmultienable", "みんなで遊ぶ"},
      {"btnmultidisable", "みんなで遊ぶ"},
      {"togglesingle", "ひとりで"},
      {"togglemulti", "みんなで"},
      {"btnregular", "通常"},
      {"btnweekly", "週間"},
      {"btnbet", "賭ける"},
      {"btnheartbet", "ハートを賭ける"},
      {"btnreceive", "受け取る"},
      {"btnreceived", "受け取り済み"},
      {"reward", "報酬"},
      {"btnriyoukiyaku", "利用規約"},
      {"btnname", "名前変更"},
      {"btnicon", "アイコン変更"},
      {"btnrecord", "戦績"},
      {"btnrecordhistory", "対戦履歴"},
      {"btnotherranking", "他のランキング"},
      // Cards, decks, goods.
      {"btncardinfo", "カード情報"},
      {"btnautodeck", "おまかせ"},
      {"btnevolvedcards", "進化後"},
      {"btnnormalcards", "進化前"},
      {"btnselect", "選択"},
      {"btnselectmember", "メンバー選択"},
      {"btnnextmember", "次のメンバー"},
      {"btnprevmember", "前のメンバー"},
      {"btnset", "セット"},
      {"btnremove", "外す"},
      {"btnrelease", "解除"},
      {"btnchange", "変更"},
      {"btnuse", "使う"},
      {"btngoods", "グッズ"},
      {"btnitem", "アイテム"},
      {"btnsupport", "応援"},
      {"support", "応援"},
      {"btncyalume", "ペンライト"},
      {"btnzoom", "拡大"},
      {"gozooout", "縮小"},
      {"btnvoice", "ボイス"},
      {"voice", "ボイス"},
      {"btnmovie", "ムービー"},
      {"btnplay", "再生"},
      {"btnstop", "停止"},
      {"btnsyougou", "称号"},
      {"btnsyogo", "称号"},
      {"changesyougou", "称号変更"},
      {"btnstamp", "スタンプ"},
      {"btnshutamp", "スタンプ"},
      {"btnsyutamp", "スタンプ"},
      {"btnexample", "見本"},
      {"btnhonnin", "本人"},
      {"btngood", "いいね"},
      {"tglfilter", "絞り込み"},
      {"togglesynthesis", "合成"},
      {"btnexchange", "交換する"},
      {"buttonexchange", "交換する"},
      // Friends.
      {"btnfriendlist", "フレンド一覧"},
      {"btnfriendrequest", "申請一覧"},
      {"btnfriendsearch", "検索"},
      {"btnfriendwait", "承認待ち"},
      {"btnsearch", "検索"},
      {"btnrequest", "申請する"},
      {"btnaccept", "承認"},
      {"btnreject", "拒否"},
      {"btndelete", "削除"},
      {"btnheartsend", "ハートを送る"},
      {"btnsend", "送信"},
      {"friendenable", "フレンド申請"},
      {"frienddisable", "申請済み"},
      {"btnline", "LINEで送る"},
      {"btnmail", "メール"},
      {"btncopy", "コピー"},
      {"btncopyuserid", "IDをコピー"},
      {"copyuserid", "IDをコピー"},
      {"copypassword", "パスワードをコピー"},
      // Accounts and settings.
      {"accounttransfer", "引き継ぎ"},
      {"btnaccounttransfer", "引き継ぎ"},
      {"btnaccountregistration", "引き継ぎ登録"},
      {"btnapple", "ID連携"},
      {"btnunline", "連携を解除"},
      {"btnunregistline", "連携を解除"},
      {"clearcache", "キャッシュ削除"},
      {"web", "ウェブ"},
      {"btnweb", "ウェブ"},
      {"btntitle", "タイトルへ"},
      {"btnchangescene", "切り替え"},
  };
  return words;
}

// Names that mean different things under different holders: (holder, name).
const std::map<std::pair<std::string, std::string>, std::string>& HeldWords() {
  // The first half of a key may name any ancestor, not just the direct parent. An entry here
  // overrides the general one: "btnexchange" under "common_footer" reads 交換所, while anywhere else
  // it falls through to 交換する in Words().
  static const std::map<std::pair<std::string, std::string>, std::string> words = {
      // The gacha page's draw buttons; their cost is written beside them.
      {{"single_coin", "btn"}, "1回引く"},
      {{"single_ticket", "btn"}, "チケットで引く"},
      {{"multi", "btn"}, "10連で引く"},
      {{"common_footer", "btnexchange"}, "交換所"},
      {{"menumenu", "btnsupport"}, "お問い合わせ"},
  };
  return words;
}

// Words by the sprite an object shows, lower case: titles whose pictures are missing, and
// pictures of the app's own that leave their words to the caption.
const std::map<std::string, std::string, std::less<>>& SpriteWords() {
  // The key is the whole sprite name with its folder, lowered: "ItemSelect/btn_play_multi" is
  // found as "itemselect/btn_play_multi", and the bare "btn_play_multi" is not found. In the class
  // letters the number is not a plain alphabet index: 0 to 5 run from A to F, but 6 is S.
  static const std::map<std::string, std::string, std::less<>> words = {
      {"header_title_home", "ホーム"},
      {"header_title_collection", "コレクション"},
      {"header_title_gacha", "ガチャ"},
      {"header_title_exchange", "交換所"},
      {"header_title_mission", "ミッション"},
      {"header_title_ranking", "ランキング"},
      {"header_title_friend", "フレンド"},
      {"header_title_profile", "プロフィール"},
      {"header_title_present", "プレゼント"},
      {"header_title_menu", "メニュー"},
      // Finishes in the results, the next button after a grand prix, the grand-prix class
      // letters, the first places of a ranking and the play button, whose pictures carry no
      // words of their own.
      {"result/icon_agari", "あがり!"},
      {"result/icon_dobon", "ドボン!"},
      {"result/icon_dobon_return", "ドボン返し!"},
      {"result/icon_burst", "バースト"},
      {"result/btn_next", "次へ"},
      {"result_gp/class_tx_0", "A"},
      {"result_gp/class_tx_1", "B"},
      {"result_gp/class_tx_2", "C"},
      {"result_gp/class_tx_3", "D"},
      {"result_gp/class_tx_4", "E"},
      {"result_gp/class_tx_5", "F"},
      {"result_gp/class_tx_6", "S"},
      {"rank_icon_01", "1"},
      {"rank_icon_02", "2"},
      {"rank_icon_03", "3"},
      {"itemselect/btn_play_single", "ゲームスタート"},
      {"itemselect/btn_play_multi", "ゲームスタート"},
      {"itemselect/btn_play_gbt", "ゲームスタート"},
  };
  return words;
}

// A special card's announcement, "FxWild_Club": what it does and the suit it came in.
std::string SpecialCardWords(std::string_view name) {
  // The keys are the part of the name before the underscore. The name must arrive already lowered,
  // as Caption passes it; "FxWild_Club" unchanged would match nothing.
  static const std::map<std::string, std::string, std::less<>> kinds = {{"fxdraw2", "2枚引き"},
                                                                        {"fxdraw3", "3枚引き"},
                                                                        {"fxwild", "ワイルド"},
                                                                        {"fxskip", "スキップ"},
                                                                        {"fxreverse", "リバース"}};
  static const std::map<std::string, std::string, std::less<>> suits = {
      {"spade", "♠"}, {"heart", "♥"}, {"club", "♣"}, {"dia", "♦"}};
  // The cut is at the first underscore, and everything after it must be a suit. "fxwild_club"
  // splits at 6 into "fxwild" and "club" and gives "ワイルド ♣"; "fxwild_club_2" would leave "club_2",
  // which is no suit.
  const std::size_t cut = name.find('_');
  // A name without an underscore, such as "fxpass", is no announcement of this form; leaving here
  // also keeps cut + 1 from being computed from npos.
  if (cut == std::string_view::npos) return {};
  const auto kind = kinds.find(name.substr(0, cut));
  const auto suit = suits.find(name.substr(cut + 1));
  // Both halves must be known. "fxwild_moon" has a valid kind but no such suit, so it yields
  // nothing rather than half a caption.
  if (kind == kinds.end() || suit == suits.end()) return {};
  return kind->second + " " + suit->second;
}

}  // namespace

// The order of the lookups is part of the result. "ButtonOk" showing "result/btn_next" reads 次へ,
// because the sprite is asked before the name; with an empty sprite the same object reads OK. A
// new sprite entry therefore changes the words of every object that shows that sprite, unless a
// holder entry applies first.
std::string Caption(const engine::GameObject& object, std::string_view sprite) {
  const std::string name = Lower(object.Name());
  // The walk starts at the parent, so an object is never its own holder, and goes up until a root
  // has no parent. The nearest matching ancestor wins: "btn" under "single_Coin" under "GachaItem"
  // is settled at the first step as 1回引く. With no matching holder, "btn" ends up empty, since the
  // other tables have no such name.
  for (const engine::GameObject* up = object.Parent(); up; up = up->Parent()) {
    const auto held = HeldWords().find({Lower(up->Name()), name});
    if (held != HeldWords().end()) return held->second;
  }
  // A picture's words say more than a name that stands for several pictures (the play button
  // is a "btnPlay", as the voice player's is).
  if (const auto found = SpriteWords().find(Lower(sprite)); found != SpriteWords().end()) {
    return found->second;
  }
  if (const auto found = Words().find(name); found != Words().end()) return found->second;
  // An empty string is how SpecialCardWords reports no match, so it has to be tested before it is
  // returned. No key in Words() has the form of a special card's name, so asking that table first
  // hides none of these announcements.
  if (std::string special = SpecialCardWords(name); !special.empty()) return special;
  return {};
}

}  // namespace dobon::game_view
