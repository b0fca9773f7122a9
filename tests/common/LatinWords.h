// Finds English left in a text of the build's language.
#pragma once

#include "LatinLetterWords.h"

#include <QString>
#include <QStringList>
#include <string>

// Words in Latin letters in `text` once `names` (of files, folders, the program) are taken
// out; "PNG" is the format's name, not an English word.
inline QStringList LatinWords(QString text, const QStringList& names = {}) {
    for (const QString& name : names) text.remove(name);
    QStringList words;
    for (const std::string& word : LatinLetterWords(text.toStdString())) {
        words << QString::fromStdString(word);
    }
    return words;
}

// The same for a UTF-8 text, as the platform's messages are.
inline QStringList LatinWords(const std::string& text, const QStringList& names = {}) {
    return LatinWords(QString::fromStdString(text), names);
}
