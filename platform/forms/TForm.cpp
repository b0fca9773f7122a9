#include "TForm.h"

#include "FormReader.h"
#include "QtPropertyValues.h"
#include "platform/controls/Placement.h"
#include "platform/controls/QtGeometry.h"
#include "platform/system/Messages.h"
#include "platform/system/SysUtils.h"
#include "platform/x11/FirstActivation.h"
#include "platform/x11/FrameExtents.h"
#include "platform/x11/WindowLimits.h"

#include <QCloseEvent>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

TForm::TForm() : TWinControl(nullptr), font_(new TFont(this)) {
    setWindowFlag(Qt::Window);
    setAutoFillBackground(true);
    ApplyColor(ResolvedColor());  // the face colour, Color's default
    const auto applyFont = [this] {
        setFont(font_->ToQFont());
        QPalette palette = this->palette();
        palette.setColor(QPalette::WindowText,
                         Graphics::ColorToQColor(font_->Color(), QGuiApplication::palette()));
        setPalette(palette);
    };
    connect(font_, &TFont::Changed, this, applyFont);
    applyFont();
}

const Properties::Table<TForm>& TForm::PropertyTable() {
    static const Properties::Table<TForm> table(
        TWinControl::PropertyTable(),
        {
            Properties::Setter("Caption", &TForm::SetCaption),
            Properties::Setter("ClientWidth", &TForm::SetClientWidth),
            Properties::Setter("ClientHeight", &TForm::SetClientHeight),
            Properties::Setter("DesignSize", &TForm::SetDesignSize),
            Properties::Member("Position", &TForm::position_),
            Properties::Nested("Font", &TForm::Font),
            Properties::Member("OldCreateOrder", &TForm::oldCreateOrder_),
            Properties::Member("OnCreate", &TForm::onCreate_),
            Properties::Member("PixelsPerInch", &TForm::pixelsPerInch_),
            Properties::Member("TextHeight", &TForm::textHeight_),
        });
    return table;
}

const FormClass& TForm::Class() const {
    static const FormClassOf<TForm> type("TForm");
    return type;
}

// The form as the layout reader reaches it.
class TForm::LayoutTarget final : public FormReader::Form {
public:
    explicit LayoutTarget(TForm& form) : form_(form) {}

    const FormClass& Class() const override { return form_.Class(); }
    void SetName(const std::string& name) override {
        form_.setObjectName(QString::fromStdString(name));
    }
    Properties::Object FormProperties() override { return Properties::Of(form_); }
    const std::string& OnCreate() const override { return form_.onCreate_; }
    TControl& Control() override { return form_; }
    FormClass::Binding Store(std::string_view field, TControl& control) override {
        return form_.Class().Store(form_, field, control);
    }

private:
    TForm& form_;
};

void TForm::SetClientWidth(int width) {
    resize(qMin(width, X11::MaxWindowSide), height());
    AlignControls();
}

void TForm::SetClientHeight(int height) {
    resize(width(), qMin(height, X11::MaxWindowSide));
    AlignControls();
}

void TForm::ScaleControls(int numerator, int denominator) {
    TWinControl::ScaleControls(numerator, denominator);
    if (designSize_) {
        designSize_ = ToQt(Placement::ScaleSize(FromQt(*designSize_), numerator, denominator));
    }
    resize(ToQt(Placement::ScaleSize(FromQt(size()), numerator, denominator)));
}

TForm::ScreenMetrics TForm::LiveScreenMetrics() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return {screen ? qRound(screen->logicalDotsPerInch()) : 96,
            [](const QFont& font) { return QFontMetrics(font).height(); }};
}

void TForm::ReadLayout(const QByteArray& description, const QString& name,
                       const ScreenMetrics& metrics) {
    SetLoading(true);
    LayoutTarget target(*this);
    FormReader::Read(target, std::string_view(description.constData(), description.size()),
                     name.toStdString());
    ScaleToScreen(metrics);
    SetLoading(false);
    AlignControls();
    ApplyTabOrder();
}

void TForm::ReadLayoutResource() {
    const QString name = QString::fromStdString(Class().Name()).toUpper();
    QFile resource(QStringLiteral(":/forms/") + name);
    if (!resource.open(QIODevice::ReadOnly)) {
        throw EReadError(Messages::LayoutNotFound(name.toStdString()));
    }
    ReadLayout(resource.readAll(), name, LiveScreenMetrics());
}

void TForm::ScaleToScreen(const ScreenMetrics& metrics) {
    // The layout's own measures are what everything is scaled against.
    const std::pair<const char*, int> measures[] = {{"PixelsPerInch", pixelsPerInch_},
                                                    {"TextHeight", textHeight_}};
    for (const auto& [measure, value] : measures) {
        if (value <= 0) {
            throw EReadError(Messages::InvalidPropertyValue(objectName().toStdString(), measure,
                                                            std::to_string(value)));
        }
    }
    if (metrics.pixelsPerInch != pixelsPerInch_) {
        font_->SetHeight(Placement::MulDiv(font_->Height(), metrics.pixelsPerInch, pixelsPerInch_));
    }
    const int measured = metrics.textHeight(font_->ToQFont());
    if (measured != textHeight_) ScaleControls(measured, textHeight_);
}

void TForm::DoCreate() {
    if (!onCreate_.empty()) Class().Call(*this, onCreate_);
}

void TForm::Show() {
    if (shown_) {
        show();
        return;
    }
    if (position_ != Controls::poDesktopCenter) {
        ShowFirstTime();
        return;
    }
    X11::RequestFrameExtents(*this, [this](std::optional<QMargins> frame) {
        frame_ = frame.value_or(QMargins());
        ShowFirstTime();
        if (!frame) X11::WatchFrameExtents(*this, [this](QMargins late) { PlaceAgain(late); });
    });
}

void TForm::ShowFirstTime() {
    show();
    X11::ActivateOnceMapped(*this);
}

void TForm::PlaceAgain(QMargins frame) {
    // A window the user has moved meanwhile stays where it is.
    if (geometry().topLeft() != placedAt_) return;
    frame_ = frame;
    PlaceOnScreen();
}

void TForm::PlaceOnScreen() {
    if (position_ != Controls::poDesktopCenter) return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    // The client area goes inside the frame.
    const QPoint outer = ToQt(
        Placement::CentreOn(FromQt(screen->virtualGeometry()), FromQt(size().grownBy(frame_))));
    placedAt_ = outer + QPoint(frame_.left(), frame_.top());
    setGeometry(QRect(placedAt_, size()));
}

void TForm::ActivateFirstControl() {
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(this)) {
            continue;
        }
        w->setFocus(Qt::TabFocusReason);
        for (QWidget* owner = w; owner && owner != this; owner = owner->parentWidget()) {
            if (auto* control = qobject_cast<TWinControl*>(owner)) {
                control->DoEnter();
                break;
            }
        }
        return;
    }
}

bool TForm::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::Show:
            if (!shown_) {
                shown_ = true;
                PlaceOnScreen();
            }
            break;
        case QEvent::WindowActivate:
            if (!activated_) {
                activated_ = true;
                ActivateFirstControl();
            }
            break;
        default: break;
    }
    return TWinControl::event(event);
}

void TForm::closeEvent(QCloseEvent* event) {
    TWinControl::closeEvent(event);
    if (event->isAccepted()) emit Closed();
}
