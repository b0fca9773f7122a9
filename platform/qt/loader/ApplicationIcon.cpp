#include "ApplicationIcon.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QWindow>

namespace {

// Watches the application's windows until the first one is exposed, which paints it, and
// sets the icon from the event loop right after.
class IconAfterFirstPaint : public QObject {
public:
    explicit IconAfterFirstPaint(const QString& path) : QObject(qApp), path_(path) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && watched->isWindowType() &&
            static_cast<QWindow*>(watched)->isExposed()) {
            qApp->removeEventFilter(this);
            QMetaObject::invokeMethod(this, &IconAfterFirstPaint::Apply, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void Apply() {
        // The format is named: no guessing from the content, which loads every image plugin.
        QImageReader reader(path_, "ico");
        QIcon icon;
        for (int i = 0; i < reader.imageCount(); ++i) {
            if (reader.jumpToImage(i)) icon.addPixmap(QPixmap::fromImage(reader.read()));
        }
        QApplication::setWindowIcon(icon);
        deleteLater();
    }

    QString path_;
};

}  // namespace

void SetApplicationIconAfterFirstPaint(const QString& path) {
    qApp->installEventFilter(new IconAfterFirstPaint(path));
}
