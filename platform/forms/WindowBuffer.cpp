#include "WindowBuffer.h"

#include "platform/system/HugePages.h"

#include <QBackingStore>
#include <QImage>
#include <QWidget>

void PrepareWindowBuffer(QWidget& window) {
    QBackingStore* store = window.backingStore();
    if (!store) return;
    // The repaint manager only resizes a buffer whose size differs, so this one is kept.
    if (store->size() != window.size()) store->resize(window.size());
    const QPaintDevice* device = store->paintDevice();
    if (!device || device->devType() != QInternal::Image) return;
    const auto* image = static_cast<const QImage*>(device);
    PrefaultForWriting(image->constBits(), std::size_t(image->sizeInBytes()));
}
