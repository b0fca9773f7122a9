/*
 * Loads the translation first and installs it only if that succeeds.
 */
#include "ToolkitTranslation.h"

#include "platform/system/Messages.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ToolkitTranslation {

void Install(QCoreApplication& application) {
    // Installing takes no ownership, so the application, as parent, keeps the translator alive and
    // deletes it.
    auto* translator = new QTranslator(&application);
    if (translator->load(QLatin1String("qtbase_") + QString::fromStdString(Messages::Language()),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

}  // namespace ToolkitTranslation
