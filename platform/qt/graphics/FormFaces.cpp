#include "FormFaces.h"

#include <QFontDatabase>
#include <QString>

namespace {

// Wine's metric twin of Tahoma, regular and bold, where Debian's fonts-wine puts it.
constexpr const char* kFiles[] = {"/usr/share/wine/fonts/tahoma.ttf",
                                  "/usr/share/wine/fonts/tahomabd.ttf"};

}  // namespace

namespace FormFaces {

void Load() {
    for (const char* file : kFiles) QFontDatabase::addApplicationFont(QString::fromLatin1(file));
}

}  // namespace FormFaces
