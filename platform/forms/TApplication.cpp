#include "TApplication.h"

#include "ToolkitTranslation.h"
#include "platform/graphics/FontSubstitutes.h"
#include "platform/system/ErrorOutput.h"
#include "platform/winapi/Loader.h"
#include "platform/x11/DisplayPlatform.h"

#include <QApplication>
#include <QMessageBox>

#include <cerrno>

namespace {
TApplication theApplication;
}  // namespace

TApplication* Application = &theApplication;

TApplication::TApplication() = default;

TApplication::~TApplication() {
    // Past main, Qt's own globals are gone and the toolkit can no longer be shut down; the
    // process's end takes what Run did not free.
    for (auto& form : forms_) (void)form.release();
    (void)toolkit_.release();
}

void TApplication::Shutdown() {
    forms_.clear();  // before the toolkit they live in
    mainForm_ = nullptr;
    toolkit_.reset();
}

void TApplication::Initialize() {
    if (toolkit_) return;
    if (Title.isEmpty()) Title = QString::fromLocal8Bit(program_invocation_short_name);
    // Every position in a layout is a device pixel, whatever the desktop's scale factor.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    DisplayPlatform::Prepare();
    // The environment is final from here on. Fontconfig reads its configuration while the
    // toolkit starts, which touches no font; the forms created after Initialize measure text.
    std::jthread fonts = FontSubstitutes::InstallConcurrently();
    static int argc = 1;
    static char* argv[] = {program_invocation_name, nullptr};
    toolkit_ = std::make_unique<QApplication>(argc, argv);
    ToolkitTranslation::Install(*toolkit_);
    // Only the main form's closing ends the program, not the last window (an error box, say).
    QApplication::setQuitOnLastWindowClosed(false);
    QGuiApplication::setDesktopFileName(QStringLiteral(DESKTOP_FILE_NAME));
    Loader::LoadProcessResources();
    if (fonts.joinable()) fonts.join();
}

void TApplication::Adopt(std::unique_ptr<TForm> form) {
    TForm* created = form.get();
    forms_.push_back(std::move(form));
    if (!mainForm_) {
        mainForm_ = created;
        QObject::connect(created, &TForm::Closed, [this] { Terminate(); });
    }
    // A failing creation handler is reported; the form stays, as far as the handler built it.
    try {
        created->DoCreate();
    } catch (const std::exception& error) {
        ShowException(error);
    }
    created->winId();  // the main window exists from here on
}

void TApplication::Run() {
    if (!toolkit_ || !mainForm_) return;
    mainForm_->Show();
    QApplication::exec();
    Shutdown();
}

void TApplication::Terminate() { QApplication::quit(); }

void TApplication::ShowException(const std::exception& error) {
    const auto* platformError = dynamic_cast<const Exception*>(&error);
    const QString message =
        platformError ? platformError->Message() : QString::fromLocal8Bit(error.what());
    ErrorOutput::WriteLine(Title, message);
    if (!toolkit_) return;  // no window system to show a box on
    QMessageBox box(QMessageBox::Critical, Title, message, QMessageBox::Ok);
    box.exec();
}
