// The catalogue in Japanese.
#include "Messages.h"

namespace Messages {

QString Language() { return QStringLiteral("ja"); }

QString LayoutNotFound(const QString& resource) {
    return QStringLiteral("フォームのレイアウト %1 が見つかりません。").arg(resource);
}
QString LayoutSyntax(const QString& resource, qint64 offset, const QString& reason) {
    return QStringLiteral("フォームのレイアウト %1 の %2 バイト目が読めません: %3")
        .arg(resource, QString::number(offset), reason);
}
QString UnknownClass(const QString& where, const QString& className) {
    return QStringLiteral("%1: クラス %2 は登録されていません。").arg(where, className);
}
QString UnknownProperty(const QString& where, const QString& property) {
    return QStringLiteral("%1: プロパティ %2 は存在しません。").arg(where, property);
}
QString InvalidPropertyValue(const QString& where, const QString& property, const QString& value) {
    return QStringLiteral("%1: プロパティ %2 に値 %3 は設定できません。")
        .arg(where, property, value);
}
QString UnknownHandler(const QString& where, const QString& handler) {
    return QStringLiteral("%1: イベントハンドラ %2 が見つかりません。").arg(where, handler);
}
QString FieldTypeMismatch(const QString& where, const QString& field, const QString& className) {
    return QStringLiteral("%1: フィールド %2 の型はクラス %3 と合いません。")
        .arg(where, field, className);
}
QString MalformedComponent(const QString& where) {
    return QStringLiteral("%1: コンポーネントの記述にクラスと名前が必要です。").arg(where);
}

QString FileNotFound(const QString& file, const QString& folder) {
    return QStringLiteral("フォルダー \"%2\" にファイル \"%1\" が見つかりません。")
        .arg(file, folder);
}
QString FileAccessDenied(const QString& file, const QString& folder) {
    return QStringLiteral("フォルダー \"%2\" のファイル \"%1\" を開くアクセス権がありません。")
        .arg(file, folder);
}
QString FileNotRegular(const QString& file, const QString& folder) {
    return QStringLiteral("フォルダー \"%2\" の \"%1\" は通常のファイルではないため開けません。")
        .arg(file, folder);
}
QString FileLockedForWriting(const QString& file, const QString& folder) {
    return QStringLiteral(
               "フォルダー \"%2\" のファイル \"%1\" は他のプロセスが書き込み用に開いているため"
               "開けません。")
        .arg(file, folder);
}
QString FileOpenFailed(const QString& file, const QString& folder, int systemError) {
    return QStringLiteral("フォルダー \"%2\" のファイル \"%1\" を開けません: %3。")
        .arg(file, folder, SystemReason(systemError));
}

QString NotAPngPicture(const QString& file) {
    return QStringLiteral("\"%1\" は PNG 画像ではありません。").arg(file);
}
QString DamagedPicture(const QString& file, int decoderError) {
    return QStringLiteral("PNG 画像 \"%1\" を読み込めません: %2。")
        .arg(file, DecoderReason(decoderError));
}
QString PictureTooLarge(const QString& file, quint32 width, quint32 height) {
    return QStringLiteral("PNG 画像 \"%1\" (%2 × %3 ピクセル) は大きすぎて読み込めません。")
        .arg(file, QString::number(width), QString::number(height));
}
QString PictureDataTooLarge(const QString& file) {
    return QStringLiteral("PNG 画像 \"%1\" の付加データが大きすぎて読み込めません。").arg(file);
}

QString NoDisplaySet() {
    return QStringLiteral(
        "ウィンドウを表示する画面がありません: 環境変数 DISPLAY が設定されていません。");
}
QString DisplayUnreachable(const QString& display) {
    return QStringLiteral("ウィンドウを表示する画面 \"%1\" に接続できません。").arg(display);
}

}  // namespace Messages
