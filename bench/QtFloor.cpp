// qt_floor: what a plain Qt Widgets program costs from launch to its first paint, a yardstick
// for stripview's start. It uses none of stripview's code: Qt as it comes, nothing done ahead or
// on the side.
//
//   qt_floor window     an empty window the size of ./test.png (640x480 without one)
//   qt_floor content    the same window showing ./test.png, read by Qt's own PNG reader, with
//                       an edit box holding the sample text of stripview's strip
//
// bench/compare-feh.sh times both beside stripview and feh.
#include <QApplication>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <cstring>

namespace {

class PictureWindow : public QWidget {
public:
    explicit PictureWindow(QImage picture) : picture_(std::move(picture)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        if (!picture_.isNull()) QPainter(this).drawImage(0, 0, picture_);
    }

private:
    QImage picture_;
};

}  // namespace

int main(int argc, char** argv) {
    const bool content = argc == 2 && std::strcmp(argv[1], "content") == 0;
    if (argc != 2 || (!content && std::strcmp(argv[1], "window") != 0)) {
        std::fprintf(stderr, "usage: qt_floor window|content\n");
        return 2;
    }
    QApplication application(argc, argv);
    QImageReader reader(QStringLiteral("test.png"));
    QSize size = reader.size();
    if (!size.isValid()) size = QSize(640, 480);
    PictureWindow window(content ? reader.read() : QImage());
    window.resize(size);
    if (content) {
        // Where the strip holds it, with the same text: the Japanese glyphs come from a font
        // found by fallback, as in stripview.
        auto* edit = new QLineEdit(QStringLiteral("エディットボックス"), &window);
        edit->setGeometry(15, size.height() - 39, 185, 21);
    }
    window.show();
    return QApplication::exec();
}
