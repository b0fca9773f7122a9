/*
 * Holds the Japanese texts for layout, file and picture errors as templates. The functions take no
 * arguments and return the marks %1 to %3 unfilled, so the caller must put in the values, in the
 * order of their numbers.
 */
#include "Messages.h"

namespace Messages {

QString LayoutNotFound() { return QStringLiteral("フォームのレイアウト %1 が見つかりません。"); }
QString LayoutSyntax() {
    // %2 takes a position in bytes, %3 the reason reading stopped there.
    return QStringLiteral("フォームのレイアウト %1 の %2 バイト目が読めません: %3");
}
QString UnknownClass() { return QStringLiteral("%1: クラス %2 は登録されていません。"); }
QString UnknownProperty() { return QStringLiteral("%1: プロパティ %2 は存在しません。"); }
QString InvalidPropertyValue() {
    // %1 says where, %2 names the property and %3 shows the refused value.
    return QStringLiteral("%1: プロパティ %2 に値 %3 は設定できません。");
}
QString UnknownHandler() { return QStringLiteral("%1: イベントハンドラ %2 が見つかりません。"); }
QString FieldTypeMismatch() {
    return QStringLiteral("%1: フィールド %2 の型はクラス %3 と合いません。");
}
QString MalformedComponent() {
    return QStringLiteral("%1: コンポーネントの記述に class と name が必要です。");
}

QString FileNotFound() { return QStringLiteral("ファイル \"%1\" が見つかりません。"); }
QString FileAccessDenied() {
    return QStringLiteral("ファイル \"%1\" を開くアクセス権がありません。");
}
QString FileNotRegular() {
    return QStringLiteral("\"%1\" は通常のファイルではないため開けません。");
}
QString FileLockedForWriting() {
    return QStringLiteral("ファイル \"%1\" は他のプロセスが書き込み用に開いているため開けません。");
}
// Unlike the file texts above, this one has a second mark, for the reason.
QString FileOpenFailed() { return QStringLiteral("ファイル \"%1\" を開けません: %2"); }

QString NotAPngPicture() { return QStringLiteral("\"%1\" は PNG 画像ではありません。"); }
QString DamagedPicture() { return QStringLiteral("PNG 画像 \"%1\" のデータが壊れています (%2)。"); }
QString PictureTooLarge() {
    // %2 and %3 are the picture's two sides in pixels.
    return QStringLiteral("PNG 画像 \"%1\" (%2 × %3 ピクセル) は大きすぎて読み込めません。");
}
QString PictureDataTooLarge() {
    return QStringLiteral("PNG 画像 \"%1\" の付加データが大きすぎて読み込めません。");
}

}  // namespace Messages
