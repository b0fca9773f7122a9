// The catalogue in Japanese.
#include "Messages.h"
#include "TextFill.h"

namespace Messages {

// Builds the program's error texts in Japanese and names that language for the toolkit. A text
// with variable parts is a template passed to Fill with a braced list: %1 stands for the list's
// first entry, %2 for the second, so the sentence may use them in any order. Functions given a
// system error code have SystemReason word it first. No state is kept between calls.
std::string Language() { return "ja"; }

std::string LayoutNotFound(const std::string& resource) {
    return Fill("フォームのレイアウト %1 が見つかりません。", {resource});
}
std::string LayoutSyntax(const std::string& resource, std::int64_t offset,
                         const std::string& reason) {
    // No full stop follows %3, so the reason ends the sentence with its own punctuation, unlike in
    // the file and picture texts below.
    return Fill("フォームのレイアウト %1 の %2 バイト目が読めません: %3",
                {resource, std::to_string(offset), reason});
}
std::string UnknownClass(const std::string& where, const std::string& className) {
    return Fill("%1: クラス %2 は登録されていません。", {where, className});
}
std::string UnknownProperty(const std::string& where, const std::string& property) {
    return Fill("%1: プロパティ %2 は存在しません。", {where, property});
}
std::string InvalidPropertyValue(const std::string& where, const std::string& property,
                                 const std::string& value) {
    return Fill("%1: プロパティ %2 に値 %3 は設定できません。", {where, property, value});
}
std::string UnknownHandler(const std::string& where, const std::string& handler) {
    return Fill("%1: イベントハンドラ %2 が見つかりません。", {where, handler});
}
std::string FieldTypeMismatch(const std::string& where, const std::string& field,
                              const std::string& className) {
    return Fill("%1: フィールド %2 の型はクラス %3 と合いません。", {where, field, className});
}
std::string MalformedComponent(const std::string& where) {
    return Fill("%1: コンポーネントの記述にクラスと名前が必要です。", {where});
}

std::string FileNotFound(const std::string& file, const std::string& folder) {
    // Japanese names the folder first, so %2 comes before %1 while the list stays {file, folder}:
    // "a.png" in "/tmp" reads フォルダー "/tmp" にファイル "a.png". Swapping the list to match the sentence
    // would exchange the two names.
    return Fill("フォルダー \"%2\" にファイル \"%1\" が見つかりません。", {file, folder});
}
std::string FileAccessDenied(const std::string& file, const std::string& folder) {
    return Fill("フォルダー \"%2\" のファイル \"%1\" を開くアクセス権がありません。",
                {file, folder});
}
std::string FileNotRegular(const std::string& file, const std::string& folder) {
    return Fill("フォルダー \"%2\" の \"%1\" は通常のファイルではないため開けません。",
                {file, folder});
}
std::string FileLockedForWriting(const std::string& file, const std::string& folder) {
    return Fill(
        "フォルダー \"%2\" のファイル \"%1\" は他のプロセスが書き込み用に開いているため"
        "開けません。",
        {file, folder});
}
// The file opener passes file and folder first and the error code after them, so the parameter
// order has to stay. The template adds the full stop after %3; a reason ending in one would show
// two.
std::string FileOpenFailed(const std::string& file, const std::string& folder, int systemError) {
    return Fill("フォルダー \"%2\" のファイル \"%1\" を開けません: %3。",
                {file, folder, SystemReason(systemError)});
}

std::string NotAPngPicture(const std::string& file) {
    return Fill("\"%1\" は PNG 画像ではありません。", {file});
}
std::string DamagedPicture(const std::string& file, const std::string& reason) {
    return Fill("PNG 画像 \"%1\" を読み込めません: %2。", {file, reason});
}
std::string PictureTooLarge(const std::string& file, std::uint32_t width, std::uint32_t height) {
    // The sides are written as plain decimal digits without grouping: 40000 by 30000 gives 40000 ×
    // 30000.
    return Fill("PNG 画像 \"%1\" (%2 × %3 ピクセル) は大きすぎて読み込めません。",
                {file, std::to_string(width), std::to_string(height)});
}
std::string PictureDataTooLarge(const std::string& file) {
    return Fill("PNG 画像 \"%1\" の付加データが大きすぎて読み込めません。", {file});
}

std::string ManifestWithoutAssembly() {
    return "実行ファイルのマニフェストを読み込めません: assembly 要素がありません。";
}
std::string ManifestMalformed(std::int64_t line, const std::string& reason) {
    return Fill("実行ファイルのマニフェストを読み込めません: %1 行目: %2。",
                {std::to_string(line), reason});
}

std::string NoDisplaySet() {
    // Nothing to fill in, so the text is returned as it stands.
    return "ウィンドウを表示する画面がありません: 環境変数 DISPLAY が設定されていません。";
}
std::string DisplayUnreachable(const std::string& display) {
    return Fill("ウィンドウを表示する画面 \"%1\" に接続できません。", {display});
}
std::string NoThreadForWindowSystem(int systemError) {
    // The reason sits inside parentheses, so it has to read as a short phrase.
    return Fill("ウィンドウ システムを起動できません: スレッドを作成できません (%1)。",
                {SystemReason(systemError)});
}
std::string NoWindowSystem(const std::string& control) {
    return Fill(
        "コントロール %1 にウィンドウを作成できません: ウィンドウ システムが起動していません。",
        {control});
}

}  // namespace Messages
