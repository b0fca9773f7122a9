#include "DevicePixels.h"

#include "OutputScale.h"

#include <QByteArray>
#include <QDir>
#include <QLibraryInfo>
#include <QStringList>
#include <QtGlobal>

namespace {

// Whether a Wayland platform plugin is where Qt looks for its plugins.
bool WaylandPluginInstalled() {
    QStringList folders = qEnvironmentVariable("QT_PLUGIN_PATH").split(':', Qt::SkipEmptyParts);
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    for (const QString& folder : folders) {
        if (!QDir(folder + QStringLiteral("/platforms"))
                 .entryList({QStringLiteral("libqwayland*.so")}, QDir::Files)
                 .isEmpty())
            return true;
    }
    return false;
}

}  // namespace

namespace DevicePixels {

void PrepareForWayland() {
    if (!WaylandPluginInstalled()) return;
    const int scale = OutputScale::OfFirstOutput();
    if (scale <= 1) return;
    qputenv("QT_SCALE_FACTOR", QByteArray::number(1.0 / scale, 'g', 17));
    // Qt's Wayland screens give 96 pixels per inch, or what QT_FONT_DPI sets, for an output's
    // logical pixels.
    const int dpi = qEnvironmentVariableIntValue("QT_FONT_DPI");
    qputenv("QT_FONT_DPI", QByteArray::number((dpi > 0 ? dpi : 96) * scale));
}

}  // namespace DevicePixels
