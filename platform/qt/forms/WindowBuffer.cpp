#include "WindowBuffer.h"

#include "platform/system/HugePages.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>

namespace {

// Platforms whose buffer is an image made as soon as it is sized. Wayland's, for one, holds no
// paint device before the window's first frame: there the buffer is left to Qt.
bool BufferIsReadyWhenSized() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform == QLatin1String("offscreen");
}

}  // namespace

bool PrepareWindowBuffer(QWidget& window) {
    if (!BufferIsReadyWhenSized()) return true;
    QBackingStore* store = window.backingStore();
    if (!store) return true;  // none yet: made at the first paint, as usual
    // The repaint manager only resizes a buffer whose size differs, so this one is kept.
    if (store->size() != window.size()) store->resize(window.size());
    // Where memory is refused, the X11 buffer holds a null image, or no image at all.
    const QPaintDevice* device = store->paintDevice();
    if (!device) return false;
    if (device->devType() != QInternal::Image) return true;
    const auto* image = static_cast<const QImage*>(device);
    if (image->isNull()) return window.size().isEmpty();  // an empty window's is null by right
    // Beyond, a large picture gives its memory back as it is drawn (QtPngPixels).
    if (std::size_t(image->sizeInBytes()) <= kHeldWholeMost)
        PrefaultForWriting(image->constBits(), std::size_t(image->sizeInBytes()));
    return true;
}
