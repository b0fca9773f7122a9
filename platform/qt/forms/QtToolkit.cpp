#include "QtToolkit.h"

#include "PlatformChoice.h"
#include "ToolkitTranslation.h"
#include "WindowBuffer.h"
#include "platform/forms/TForm.h"
#include "platform/qt/controls/PeerWidget.h"
#include "platform/qt/graphics/FontConfiguration.h"
#include "platform/qt/graphics/FormFaces.h"
#include "platform/qt/loader/Loader.h"
#include "platform/qt/system/TerminationRequest.h"
#include "platform/qt/wayland/DevicePixels.h"
#include "platform/system/Messages.h"
#include "platform/system/SysUtils.h"
#include "platform/system/ThreadStart.h"

#include <QApplication>
#include <QMessageBox>

#include <errno.h>

std::unique_ptr<Toolkit> Toolkit::Start() { return std::make_unique<QtToolkit>(); }

QtToolkit::QtToolkit() {
    // Every position in a layout is a device pixel, whatever the desktop's scale factor.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    if (PlatformChoice::Prepare() == PlatformChoice::Choice::Wayland)
        DevicePixels::PrepareForWayland();
    // The environment is final from here on. Fontconfig reads its configuration while the
    // toolkit starts, which touches no font.
    std::jthread fonts = FontConfiguration::LoadConcurrently();
    static int argc = 1;
    static char* argv[] = {program_invocation_name, nullptr};
    application_ = std::make_unique<QApplication>(argc, argv);
    ToolkitTranslation::Install(*application_);
    // Only the main form's closing ends the program, not the last window (an error box, say).
    QApplication::setQuitOnLastWindowClosed(false);
    TerminationRequest::Install([this] {
        terminated_ = true;  // an error box that this closes leads to no window after it
        QApplication::closeAllWindows();
        Quit();
    });
    QGuiApplication::setDesktopFileName(QStringLiteral(DESKTOP_FILE_NAME));
    Loader::LoadProcessResources();
    if (fonts.joinable()) fonts.join();
    FormFaces::Load();  // before the forms created after Initialize measure text
    // Qt reads the display's connection and the session bus on threads of its own, and waits
    // for them: where none can start, no window would ever show or close.
    if (const int refusal = ThreadStart::Refusal())
        throw Exception(Messages::NoThreadForWindowSystem(refusal));
}

QtToolkit::~QtToolkit() = default;

void QtToolkit::Run(TForm& mainForm) {
    if (terminated_) return;
    mainForm.Show();
    QApplication::exec();
}

void QtToolkit::Quit() { QApplication::quit(); }

void QtToolkit::ShowError(const std::string& title, const std::string& message) {
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(title),
                    QString::fromStdString(message), QMessageBox::Ok);
    box.exec();
}

bool QtToolkit::PrepareWindow(TForm& form) {
    QWidget* window = WidgetOf(form);
    if (!window) return true;
    window->winId();  // the window exists from here on, and its buffer
    return PrepareWindowBuffer(*window);
}
