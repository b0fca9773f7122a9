// The executable's version record: fixed version fields, a string table per language and code
// page, and the translations it carries. Kept as JSON among the resources.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

namespace Loader {

struct VersionRecord {
    int id = 0;
    int language = 0;
    QString fileVersion, productVersion;
    int fileFlagsMask = 0, fileFlags = 0, fileOS = 0, fileType = 0, fileSubtype = 0;
    QMap<QString, QMap<QString, QString>> strings;  // block ("040904E4") -> name -> value
    QList<QPair<int, int>> translations;            // language, code page
};

// Reads a version record; throws Exception when the JSON is malformed.
VersionRecord ReadVersionRecord(const QByteArray& json);

}  // namespace Loader
