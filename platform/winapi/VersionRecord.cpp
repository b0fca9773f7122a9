/*
 * Turns the JSON text into a VersionRecord in one pass: scalar fields first, then the nested
 * string tables, then the translation pairs. Only a parse error throws; a key that is absent or of
 * another type leaves 0 or an empty string.
 */
#include "VersionRecord.h"

#include "platform/system/SysUtils.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Loader {

VersionRecord ReadVersionRecord(const QByteArray& json) {
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(json, &error).object();
    // A failed parse yields an empty object, so without this check it would pass for a record of
    // defaults.
    if (error.error != QJsonParseError::NoError) {
        throw Exception(QStringLiteral("version record: ") + error.errorString());
    }
    VersionRecord record;
    record.id = root[QLatin1String("id")].toInt();
    record.language = root[QLatin1String("language")].toInt();
    record.fileVersion = root[QLatin1String("FileVersion")].toString();
    record.productVersion = root[QLatin1String("ProductVersion")].toString();
    record.fileFlagsMask = root[QLatin1String("FileFlagsMask")].toInt();
    record.fileFlags = root[QLatin1String("FileFlags")].toInt();
    record.fileOS = root[QLatin1String("FileOS")].toInt();
    record.fileType = root[QLatin1String("FileType")].toInt();
    record.fileSubtype = root[QLatin1String("FileSubtype")].toInt();
    const QJsonObject blocks = root[QLatin1String("StringFileInfo")].toObject();
    for (auto block = blocks.begin(); block != blocks.end(); ++block) {
        const QJsonObject strings = block.value().toObject();
        for (auto entry = strings.begin(); entry != strings.end(); ++entry) {
            // Indexing creates the block's map at its first entry, so a block without strings
            // leaves no key.
            record.strings[block.key()][entry.key()] = entry.value().toString();
        }
    }
    const QJsonArray translations =
        root[QLatin1String("VarFileInfo")][QLatin1String("Translation")].toArray();
    for (const QJsonValue& pair : translations) {
        // An element missing from a pair reads as 0.
        record.translations.append({pair[0].toInt(), pair[1].toInt()});
    }
    return record;
}

}  // namespace Loader
