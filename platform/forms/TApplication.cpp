#include "TApplication.h"

#include "ToolkitTranslation.h"
#include "WindowBuffer.h"
#include "platform/controls/TImage.h"
#include "platform/graphics/FontSubstitutes.h"
#include "platform/system/ErrorOutput.h"
#include "platform/system/Messages.h"
#include "platform/system/TerminationRequest.h"
#include "platform/winapi/Loader.h"
#include "platform/x11/DisplayPlatform.h"

#include <QApplication>
#include <QMessageBox>

#include <cerrno>

namespace {

TApplication theApplication;

// The report for a form whose window's buffer was refused: its largest picture is too large for
// the machine's memory.
EOutOfMemory WindowRefusedReport(const TForm& form) {
    const TPngImage* largest = nullptr;
    for (const TImage* image : form.findChildren<TImage*>()) {
        const auto* png = dynamic_cast<const TPngImage*>(image->Picture()->Graphic());
        if (png && !png->Empty() &&
            (!largest ||
             qint64(png->Width()) * png->Height() > qint64(largest->Width()) * largest->Height())) {
            largest = png;
        }
    }
    if (!largest) return EOutOfMemory(Messages::SystemReason(ENOMEM));
    return EOutOfMemory(Messages::PictureTooLarge(largest->FileName(), quint32(largest->Width()),
                                                  quint32(largest->Height())));
}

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
    TerminationRequest::Install([this] {
        terminated_ = true;  // an error box that this closes leads to no window after it
        QApplication::closeAllWindows();
        Terminate();
    });
    QGuiApplication::setDesktopFileName(QStringLiteral(DESKTOP_FILE_NAME));
    Loader::LoadProcessResources();
    if (fonts.joinable()) fonts.join();
}

TForm* TApplication::Keep(std::unique_ptr<TForm> form) {
    TForm* kept = form.get();
    forms_.push_back(std::move(form));
    if (!mainForm_) {
        mainForm_ = kept;
        QObject::connect(kept, &TForm::Closed, [this] { Terminate(); });
    }
    return kept;
}

void TApplication::Forget(const TForm* form) {
    if (mainForm_ == form) mainForm_ = nullptr;
    std::erase_if(forms_, [form](const auto& kept) { return kept.get() == form; });
}

void TApplication::Adopt(std::unique_ptr<TForm> form, const FormBuilder& rebuild) {
    TForm* created = Keep(std::move(form));
    // A failing creation handler is reported; the form stays, as far as the handler built it.
    try {
        created->DoCreate();
    } catch (const std::exception& error) {
        ShowException(error);
    }
    created->winId();  // the window exists from here on, and its buffer
    if (PrepareWindowBuffer(*created)) return;
    // Memory for the buffer was refused: what the handler made the form show is too large for
    // this machine. That form goes first, with its memory; the one built again is as designed.
    const EOutOfMemory refused = WindowRefusedReport(*created);
    Forget(created);
    created = Keep(rebuild());
    created->winId();
    if (!PrepareWindowBuffer(*created)) throw refused;  // not even the designed window
    ShowException(refused);
}

void TApplication::Run() {
    if (!toolkit_ || !mainForm_) return;
    if (!terminated_) {
        mainForm_->Show();
        QApplication::exec();
    }
    Shutdown();
}

void TApplication::Terminate() { QApplication::quit(); }

void TApplication::ShowException(const std::exception& error) {
    const auto* platformError = dynamic_cast<const Exception*>(&error);
    const QString message = platformError ? QString::fromStdString(platformError->Message())
                                          : QString::fromLocal8Bit(error.what());
    ErrorOutput::WriteLine(Title.toStdString(), message.toStdString());
    if (!toolkit_) return;  // no window system to show a box on
    QMessageBox box(QMessageBox::Critical, Title, message, QMessageBox::Ok);
    box.exec();
}
