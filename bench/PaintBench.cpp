// Painting the main form on the offscreen platform: composing the strip and repainting the
// whole window after an expose. What a caret's blink costs is measured on the real program by
// bench/idle-instructions.sh.
// Run: build/bench/paint_bench [--benchmark_filter=REGEX]
#include "main_window/Unit1.h"
#include "platform/forms/TApplication.h"
#include "platform/qt/controls/PeerWidget.h"
#include "platform/qt/winapi/LayeredWindowEffect.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>
#include <cstdint>
#include <memory>

namespace {

// A picture whose every pixel differs from its neighbours; with `grain`, a little noise over it
// as in a photo, which compresses far less.
QImage Picture(int side, bool grain = false) {
    QImage picture(side, side, QImage::Format_RGB32);
    std::uint32_t noise = 1;
    for (int y = 0; y < side; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < side; ++x) {
            noise = noise * 1103515245u + 12345u;
            const int n = grain ? int(noise >> 28) : 0;
            row[x] = qRgb((x + n) & 0xFF, (y + n) & 0xFF, (x + y + n) & 0xFF);
        }
    }
    return picture;
}

// The main form showing a side x side picture, as the program builds it, shown offscreen.
std::unique_ptr<TForm1> ShowForm(int side, bool grain = false) {
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    Picture(side, grain).save(folder.filePath(QStringLiteral("test.png")), "PNG");
    QDir::setCurrent(folder.path());
    auto form = std::make_unique<TForm1>();
    QFile layout(QStringLiteral(":/forms/TFORM1"));
    layout.open(QIODevice::ReadOnly);
    form->ReadLayout(layout.readAll().toStdString(), "TFORM1",
                     {96, [](const TFont&) { return 13; }});
    form->FormCreate(form.get());
    QDir::setCurrent(previous);
    form->PeerNeeded();
    QWidget* window = WidgetOf(*form);
    window->show();
    // Painting waits for the window to be exposed.
    while (!window->windowHandle() || !window->windowHandle()->isExposed())
        QApplication::processEvents();
    QApplication::processEvents();
    return form;
}

// The strip's pixels composed over the picture beneath it: the whole strip, or one caret.
void BM_ComposeStrip(benchmark::State& state) {
    const int width = int(state.range(0));
    const QRect area = state.range(1) ? QRect(20, 20, 1, 13) : QRect(0, 0, width, 55);
    QImage beneath =
        Picture(width).copy(0, 0, width, 55).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage strip(width, 55, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::black);
    for (auto _ : state) {
        LayeredWindowEffect::Compose(beneath, strip, QPoint(0, 0), area, 150);
        benchmark::DoNotOptimize(beneath.constBits());
    }
}

// An expose of the whole window: the picture and the strip painted again from what the form
// holds, without reading the file, into a surface of the window's size.
// Arguments: the picture's side; 1 for a grainy picture.
void BM_RepaintAfterExpose(benchmark::State& state) {
    const auto form = ShowForm(int(state.range(0)), state.range(1) != 0);
    QWidget* window = WidgetOf(*form);
    QImage surface(window->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        window->update();  // as an expose does; drops what the strip's effect cached
        window->render(&surface);
    }
}

}  // namespace

BENCHMARK(BM_ComposeStrip)->ArgsProduct({{4096}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintAfterExpose)->ArgsProduct({{640, 4096}, {0, 1}})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application->Initialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
