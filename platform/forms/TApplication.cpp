#include "TApplication.h"

#include "platform/controls/WindowSystem.h"
#include "platform/graphics/TGraphic.h"
#include "platform/system/ErrorOutput.h"
#include "platform/system/Messages.h"
#include "platform/system/ProgramName.h"

#include <cstdint>

namespace {

TApplication theApplication;

// The largest picture shown in `control`'s subtree, or nullptr.
const TGraphic* LargestPicture(const TControl& control, const TGraphic* largest = nullptr) {
    const auto area = [](const TGraphic* picture) {
        return std::int64_t(picture->Width()) * picture->Height();
    };
    const TGraphic* picture = control.ShownPicture();
    if (picture && !picture->Empty() && (!largest || area(picture) > area(largest)))
        largest = picture;
    for (const TControl* child : control.Controls()) largest = LargestPicture(*child, largest);
    return largest;
}

// The report for a form whose window's buffer was refused: its largest picture is too large for
// the machine's memory.
EOutOfMemory WindowRefusedReport(const TForm& form) {
    const TGraphic* largest = LargestPicture(form);
    if (!largest) return EOutOfMemory(Messages::NotEnoughMemory());
    return EOutOfMemory(Messages::PictureTooLarge(
        largest->FileName(), std::uint32_t(largest->Width()), std::uint32_t(largest->Height())));
}

}  // namespace

TApplication* Application = &theApplication;

TApplication::TApplication() = default;

TApplication::~TApplication() {
    // Past main, the toolkit's own globals may be gone and it can no longer be shut down; the
    // process's end takes what Run did not free.
    for (auto& form : forms_) (void)form.release();
    (void)toolkit_.release();
}

void TApplication::Shutdown() {
    forms_.clear();  // before the toolkit they live in
    mainForm_ = nullptr;
    WindowSystem::Install(nullptr);
    toolkit_.reset();
}

void TApplication::Initialize() {
    if (toolkit_) return;
    if (Title.empty()) Title = ProgramName();
    toolkit_ = Toolkit::Start();
    WindowSystem::Install(&toolkit_->Windows());
}

TForm* TApplication::Keep(std::unique_ptr<TForm> form) {
    TForm* kept = form.get();
    forms_.push_back(std::move(form));
    if (!mainForm_) {
        mainForm_ = kept;
        kept->OnClosed = [this] { Terminate(); };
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
    created->PeerNeeded();  // the window exists from here on, and its buffer
    if (toolkit_->PrepareWindow(*created)) return;
    // Memory for the buffer was refused: what the handler made the form show is too large for
    // this machine. That form goes first, with its memory; the one built again is as designed.
    const EOutOfMemory refused = WindowRefusedReport(*created);
    Forget(created);
    created = Keep(rebuild());
    created->PeerNeeded();
    if (!toolkit_->PrepareWindow(*created)) throw refused;  // not even the designed window
    ShowException(refused);
}

void TApplication::Run() {
    if (!toolkit_ || !mainForm_) return;
    toolkit_->Run(*mainForm_);
    Shutdown();
}

void TApplication::Terminate() {
    if (toolkit_) toolkit_->Quit();
}

void TApplication::ShowException(const std::exception& error) {
    const auto* platformError = dynamic_cast<const Exception*>(&error);
    const std::string message = platformError ? platformError->Message() : error.what();
    ErrorOutput::WriteLine(Title, message);
    if (!toolkit_) return;  // no window system to show a box on
    toolkit_->ShowError(Title, message);
}
