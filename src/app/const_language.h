/*
 * Keeps the interface texts in one macro list that is expanded twice: here into constants of
 * ConstLanguage, and in the source file into the name table behind Find and Count. A new row
 * therefore gives both a compile-time member and a run-time entry with no other edit. Code that
 * knows its text uses the member, and code that holds a name as data uses Find. The texts come
 * back raw: filling in placeholders such as "{0}" and handling colour tags is left to the caller.
 */
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace dobon::app {

// Every interface text and format string that code (rather than a template) puts on screen.
// Placeholders use the composite form "{0}", "{1}", "{0:D}"; rich-text colour and size tags
// are part of the text. Entries marked "no text yet" belong to screens that have not been
// written; they read as empty until then.
// clang-format off
#define DOBON_CONST_LANGUAGE_ENTRIES(X) \
  X(newLine, "\n") \
  X(mailCaution, "※以下は削除しないで下さい ") \
  X(mailContentOfInquiry, "＜お問い合わせ内容＞") \
  X(mailInquiryType, "お問い合わせ種別：") \
  X(mailAppVersion, "アプリバージョン   ：") \
  X(mailPlayerName, "設定されているプレイヤー名：") \
  X(mailEmailAddress, "登録メールアドレス：") \
  X(mailLastPlayDate, "最終プレイ日時：") \
  X(mailContentsOfQuestion, "質問内容：") \
  X(networkError, "ネットワークが利用できません。") \
  X(openDt, "") /* no text yet */ \
  X(unitRanking, "") /* no text yet */ \
  X(unitTimes, "回") \
  X(unitPoint, "") /* no text yet */ \
  X(unitMai, "") /* no text yet */ \
  X(unitNumber, "個") \
  X(remainingMinute, "残り {0}分") \
  X(remainingSeconds, "残り {0}秒") \
  X(accountTitle, "名前変更") \
  X(accountNameLong, "") /* no text yet */ \
  X(accountNameShort, "名前が短すぎます。") \
  X(accountNameChange, "プレイヤー名が変更されました。") \
  X(lineLoginCancel, "LINEログインがキャンセルされました。") \
  X(lineLogOutError, "LINEログアウトが失敗しました。") \
  X(lineLogOut, "LINE連携を解除しました。") \
  X(accountMailTitle, "NOVAPARADE Velvet Harbor【ログイン・パスワード再発行】") \
  X(accountQuestion1, "1.「設定されているプレイヤー名と現在のランク」") \
  X(accountMailPlayerName, "プレイヤー名： ") \
  X(accountMailRank, "ランク： ") \
  X(accountQuestion2, "2.「登録メールアドレス」 ") \
  X(accountQuestion3, "3.「秘密の質問の答え」 ") \
  X(deckSet, "デッキにセットしました。") \
  X(deckRemove, "デッキから解除しました。") \
  X(sortSuicidePctg, "特攻値") \
  X(sortRarityType, "レアリティ") \
  X(exchangeUnitCoin, "コイン") \
  X(exchangeUnitEmerald, "アズライト") \
  X(exchangeConfirmationItem, "このアイテムと交換しますか？") \
  X(exchangeConfirmationStamp, "このシュタンプと交換しますか？") \
  X(exchangeError, "所持{0}が足りません。") \
  X(exchangePossession, "所持") \
  X(exchangeComplete, "交換が完了しました。") \
  X(exchangeCompTicketExp, "交換したアイテムは、「プレゼントボックス」から確認できます。") \
  X(exchangeCompIcon, "交換したアイテムは、「プロフィール」の\n「{0}変更」から確認できます。") \
  X(exchangeCompTicketGacha, "交換したアイテムは、「ガチャ」で使用できます。") \
  X(exchangeCompKeyGold, "交換したアイテムは\n「ロックボックス」でのみ使用できます。") \
  X(exchangeCompGP, "交換したアイテムは\n「グランプリのイベントTOP画面」から使用できます。") \
  X(exchangeCompItem, "交換したアイテムは、ドボンのプレイ時の\nアイテム選択画面から確認できます。") \
  X(friendLastPlay, "最終プレイ:{0}") \
  X(friendInvitationComf, "{0}さんから\nフレンドの招待があります。\n承認しますか？") \
  X(friendNoUse, "このアカウントでは\nこの機能を使用することができません。") \
  X(friendCoinLimit, "{0}さんの\n一日に受け取れるコイン数が上限に達しました。") \
  X(friendListCount, "フレンド一覧 {0}/{1}") \
  X(friendCoinRemain, "CMを見てコインを送れるまであと<color=#FFE400FF>{0}</color>") \
  X(friendRelease, "{0}さんを\nフレンドから解除しますか？") \
  X(friendNoLineInstall, "LINEアプリがインストールされていないため\n使用することができません。") \
  X(gachaCostCoin, "{0}コインで") \
  X(gachaCostTicket, "カードガチャ券{0}枚で") \
  X(gachaConfirm, "{0}{1}ガチャを回しますか？") \
  X(gachaUniTream, "連") \
  X(gachaAttentionCoin, "コインが足りません。") \
  X(gachaAttentionTicket, "カードガチャ券が足りません。") \
  X(gachaGetCoinMsg, "ゲームをプレイしてコインを手に入れましょう。") \
  X(gachaGetTicketMsg, "交換所でガチャ券を手に入れましょう。") \
  X(cardSuicidePctg, "特攻：") \
  X(cardSucidePeriod, "特攻期間 ： ") \
  X(challengeMinnade, "") /* no text yet */ \
  X(challengeNow, "") /* no text yet */ \
  X(challengeYou, "") /* no text yet */ \
  X(unitCumulativeCount, "") /* no text yet */ \
  X(grandPrixConfirmAmulet, "") /* no text yet */ \
  X(grandPrixAttentionAmulet, "") /* no text yet */ \
  X(grandPrixCardName, "") /* no text yet */ \
  X(lockBoxNothing, "") /* no text yet */ \
  X(lockBoxGoldBox, "") /* no text yet */ \
  X(lockBoxRainbow, "") /* no text yet */ \
  X(lockBoxOpenSuccess, "") /* no text yet */ \
  X(lockBoxOpenFialed, "") /* no text yet */ \
  X(iconGetInfoEmerald, "<color=#FF8D00>アズライトを{0}取得しました。\n合計{1}アズライト所持！</color>交換所で使おう！") \
  X(iconGetOverEmerald, "アズライトの所持上限の為、\nアズライトをプレゼントBOXに送りました。") \
  X(messageCnt, "入力可能ワード数：<color=#FFE400FF>{0}</color>/{1}") \
  X(messageOverAlert, "入力可能ワード数を超過しました。") \
  X(modeSelectUseGbtItem, "GBTウオッチを使用して\nGoldenBetTimeに突入しますか？\n\n（GBTウオッチの有効時間は30分です）") \
  X(presentBoxPresentAlert, "プレゼントBOXには\n{0}件までしか入りません。\nアイテムを受け取りましょう！") \
  X(presentBoxHeartAlert, "ハート所持上限を超えるため\n受け取ることができません。") \
  X(rankingItemNo1CumulativeCount, "累計1位回数：") \
  X(recordPlayCnt, "対戦数") \
  X(recordAveWin, "あがり率") \
  X(recordUseHeartCnt, "消費ハート数") \
  X(recordSkipCnt, "スキップ数") \
  X(recordReverseCnt, "リバース数") \
  X(recordEightCnt, "エイト数") \
  X(recordDraw2Cnt, "ドロー2数") \
  X(recordDraw3Cnt, "ドロー3数") \
  X(recordDobonCnt, "ドボン数") \
  X(recordDobonGaeshiCnt, "ドボン返し数") \
  X(recordBurstCnt, "バースト数") \
  X(recordMaxStraingAgariCnt, "最高連続あがり回数") \
  X(titleError, "エラーが発生しました。\n下記エラーコードをそえて\nお問い合わせください。\n\nエラーコード：{0}") \
  X(cacheClearTitle, "キャッシュクリア") \
  X(cacheClearAlert, "端末に保存されているキャッシュを\n全て削除しますか？") \
  X(savedDataLostTitle, "データを読み込めません") \
  X(savedDataLostAlert, "この端末に保存されていたデータが壊れていて、\n読み込めませんでした。\n新しいデータで始めます。\n\n壊れたファイルはデータフォルダに\n別名で残してあります。\n引き継ぎ設定をしていれば、\nアカウント引き継ぎで元のデータに戻せます。") \
  X(dataFolderUnwritableTitle, "データを保存できません") \
  X(dataFolderUnwritableAlert, "データフォルダに書き込めません。\n{0}\n\nこのままではデータを保存できないため、\nログインできません。\n書き込めるようにしてから、\nアプリを起動し直してください。") \
  X(headerHeartRecover, "ハートを全回復しました。") \
  X(banMailTitle, "NOVAPARADE Velvet Harbor【アカウント状況に関して】") \
  X(banMailInquiryType, "アカウント状況に関して") \
  X(netError, "通信中にエラーが発生しました") \
  X(netTimtOutError, "タイムアウトエラー。\n通信環境が不安定です。") \
  X(homeQuickHeartRecover, "クイックハート回復！\nハートを2回復しました。\n\n<size=20>※ハートは５以上増えません。</size>") \
  X(ochimodoriStart, "対戦中のデータがあります。\nゲームに復帰します。") \
  X(ochimodoriTimeOut, "復帰できませんでした") \
  X(playerNameConf, "") /* no text yet */ \
  X(supportMailTitle, "NOVAPARADE Velvet Harbor【お問い合わせ】") \
  X(supportInquiryUnknown, "不明") \
  X(supportInquiry1, "ご意見・ご要望") \
  X(supportInquiry2, "ゲーム進行に関する不具合・お問い合わせ") \
  X(supportInquiry3, "課金に関する不具合・お問い合わせ") \
  X(supportInquiry4, "その他のお問い合わせ") \
  X(supportReplay, "返信：") \
  X(supportNecessary, "必要") \
  X(supportUnnecessary, "不要") \
  X(supportOutbreakDate, "発生日時：    年 月  日 時  分") \
  X(supportOutbreak, "発生内容：") \
  X(supportPurchaseDate, "購入日時：    年 月  日 時  分") \
  X(supportPurchaseProductName, "購入商品：") \
  X(supportPurchasePrice, "購入金額：") \
  X(supoortReceiptInformation, "領収書情報：") \
  X(supportAlert, "調査に必要となりますのでご記入下さい") \
  X(gachaDiaMaxMsg, "<color=#FFE400>ダイヤのかけらが\n50個になりました！\n\n10連ガチャでSEC確定！</color>") \
  X(gachaCostDia, "ダイヤのかけら{0}個で") \
  X(gachaAttentionDia, "ダイヤのかけらが足りません。") \
  X(gachaGetDiaMsg, "コインでガチャをしてダイヤのかけらを手に入れましょう。") \
  X(downloadProgress, "ダウンロード中... {0:D}%") \
  X(presentBoxDiamondAlert, "") /* no text yet */ \
  X(presentBoxReceiveAllConf, "アイテムを\nまとめてうけとりますか？") \
  X(registerAppleAccountConf, "すでに連携済みのアカウントがあります。\n解除して連携してもよろしいですか？") \
  X(iconEvolCountMsg, "あと<size=18><color=#FF91BC>{0}個</color></size>獲得するとアイコンが<color=#FF91BC>豪華になります！</color>") \
  X(supportGoodsEvolCountMsg, "あと<color=#FF91BC>{0}個</color>で進化") \
  X(supportGoodsGetInfoAzurite, "<color=#FFE400>アズライトを{0}取得しました。</color>") \
  X(supportGoodsGetOverAzurite, "アズライトの所持上限の為、\nアズライトをプレゼントBOXに送りました。") \
  X(supportGoodsChangeAzurite, "（伝説）レアリティに達した応援グッズは\n<color=#FFE400>アズライト{0}個に変換されました。</color>") \
  X(supportGoodsTotalAzurite, "<color=#FFE400>合計{0}アズライト所持！</color>交換所で使おう！") \
  X(DaifugoScene_Exception, "問題が発生したためタイトルに戻ります。") \
  X(SocketError_ConectedFailed, "サーバーに接続できませんでした。") \
  X(SocketError_Disconected, "通信が切断されました。") \
  X(SocketError_Exception, "通信エラーが発生しました。") \
  X(Choice8View_Desc, "スートを選んでください") \
  X(Result2_Unit_Multiplier, " 倍") \
  X(Result2_Unit_Ranking, " 位") \
  X(Result2_Unit_Count, " 回") \
  X(Result2_Unit_Coin, "コイン") \
  X(Result2_Unit_Win, " 勝") \
  X(Result2_Unit_Streak, " 連勝") \
  X(Result2_Element_Carddeck_intimacyNormal_DescA, "親密度Lv.{0} → 親密度Lv.{1}") \
  X(Result2_Element_Carddeck_intimacyNormal_DescB, "親密度Lv.{0}") \
  X(Result2_Element_Rensho_CompleteReward, "全ての連勝報酬受け取り済み") \
  X(Result_gp_RemainTime, "残り {0}分") \
  X(Result_gp_ClassUp, "クラスアップおめでとうございます！") \
  X(Result_gp_NextReward, "次のクラスアップで貰える報酬です！") \
  X(Guide04, "やるなぁ") \
  X(Guide05, "また頑張ろうな") \
  X(Guide52, "よーし、頑張ろうぜ！") \
  X(Guide53, "") \
  X(Guide54, "俺に任せて！") \
  X(Guide55A, "ここはパスっと！") \
  X(Guide55B, "パス！") \
  X(Guide56, "ページワン！") \
  X(Guide57, "あーがりっ！") \
  X(Guide58, "スキーップ！") \
  X(Guide59, "リバース！") \
  X(Guide60, "ドローツー！") \
  X(Guide61, "ドロースリー！") \
  X(Guide62, "エイトー！") \
  X(Guide63, "ハート") \
  X(Guide64, "ダイヤ") \
  X(Guide65, "スペード") \
  X(Guide66, "クラブ") \
  X(Guide67, "ドボーン！") \
  X(Guide68, "ドボン返しー！") \
  X(Guide69, "もうダメだ～！") \
  X(Guide70, "ええぇ～！？") \
  X(Guide71, "えっ！？まじかよ…") \
  X(Guide72, "時間はまだある！") \
  X(Guide73, "どうしよっか～") \
  X(Guide74, "ん～悩むよなぁ…") \
  X(Guide75, "決めちゃおうぜ！") \
  X(Guide76, "ん〜、残念！") \
  X(Guide77, "あがるのは、俺たち！") \
  X(Guide78, "メンバーと当たった！ラッキー！") \
  X(Guide79, "スキップ 使うか？") \
  X(Guide80, "リバース 使うか？") \
  X(Guide81, "ドローツー 使うか？") \
  X(Guide82, "ドロースリー 使うか？") \
  X(Guide83, "エイト 使うか？") \
  X(Guide84, "来た！ドボンチャンス！") \
  X(Guide85, "今だ！ドボン返しだ！") \
  X(Guide86, "勝つのは俺たちだよな！") \
  X(Guide87, "まだ気を抜けないな…") \
  X(Guide88, "お！いい感じ！") \
  X(Guide89, "あとちょっと！がんばれ！") \
  X(Guide90, "よし、あがるぞ！") \
  X(Guide91, "まだまだこれからだ！") \
  X(Guide92, "この調子ならいけるかもな！") \
  X(Guide93, "あがりまであと少しだ！") \
  X(Guide94, "出せるカードがないな。。") \
  X(Guide95, "あがれない。。") \
  X(Guide99, "<color=#ff0000ff>あと1枚でバーストしちまうぞ</color>")

// clang-format on

class ConstLanguage {
 public:
// Turns a row into a member: X(unitTimes, "回") becomes a constexpr string_view named unitTimes.
// The name must therefore be a valid C++ identifier. The view points at a string literal, so it
// stays valid for the whole run and can be kept without copying. size() counts bytes, not
// characters: "回" is one character but three bytes in UTF-8. Commas inside a quoted text are
// harmless, because the preprocessor does not split arguments within a literal.
#define DOBON_CONST_LANGUAGE_FIELD(name, text) static constexpr std::string_view name = text;
  // Two rows with the same name would declare the same member twice and fail to compile, so Find
  // has at most one match for a name. Every row of the list except the last must end in a
  // backslash. Notes within it must be block comments: lines are joined before comments are
  // removed, so a // note would swallow all the rows after it. Renaming a row breaks uses of the
  // member at compile time, but a name passed to Find as text just stops matching at run time. The
  // list macro itself stays defined, because the source file expands it again.
  DOBON_CONST_LANGUAGE_ENTRIES(DOBON_CONST_LANGUAGE_FIELD)
#undef DOBON_CONST_LANGUAGE_FIELD

  // The entry with that name; none for an unknown name.
  static std::optional<std::string_view> Find(std::string_view name);
  // Counts rows, not distinct or filled texts: exchangeUnitCoin and Result2_Unit_Coin share the
  // text "コイン" but count as two, and entries with an empty text, such as openDt and Guide53, count
  // too. The same entries are found by Find, which returns an optional holding an empty view for
  // them and nullopt only for an unknown name. A caller that must not show a blank text therefore
  // has to test both the optional and the view: Find("openDt") has a value, but that value is
  // empty.
  static std::size_t Count();
};

}  // namespace dobon::app
