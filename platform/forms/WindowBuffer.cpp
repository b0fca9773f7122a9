#include "WindowBuffer.h"

#include "platform/system/HugePages.h"

#include <QBackingStore>
#include <QImage>
#include <QWidget>

bool PrepareWindowBuffer(QWidget& window) {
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
    PrefaultForWriting(image->constBits(), std::size_t(image->sizeInBytes()));
    return true;
}
