#include "TForm.h"

#include "FormReader.h"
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
    FormReader::Read(*this, description, name);
    ScaleToScreen(metrics);
    SetLoading(false);
    AlignControls();
    ApplyTabOrder();
}

void TForm::ReadLayoutResource() {
    const QString name = QString::fromLatin1(metaObject()->className()).toUpper();
    QFile resource(QStringLiteral(":/forms/") + name);
    if (!resource.open(QIODevice::ReadOnly)) {
        throw EReadError(Messages::LayoutNotFound(name.toStdString()));
    }
    ReadLayout(resource.readAll(), name, LiveScreenMetrics());
}

void TForm::ScaleToScreen(const ScreenMetrics& metrics) {
    // The layout's own measures are what everything is scaled against.
    for (const char* measure : {"PixelsPerInch", "TextHeight"}) {
        if (property(measure).toInt() <= 0) {
            throw EReadError(Messages::InvalidPropertyValue(
                objectName().toStdString(), measure, property(measure).toString().toStdString()));
        }
    }
    if (metrics.pixelsPerInch != pixelsPerInch_) {
        font_->SetHeight(Placement::MulDiv(font_->Height(), metrics.pixelsPerInch, pixelsPerInch_));
    }
    const int measured = metrics.textHeight(font_->ToQFont());
    if (measured != textHeight_) ScaleControls(measured, textHeight_);
}

void TForm::DoCreate() {
    if (onCreate_.isEmpty()) return;
    QMetaObject::invokeMethod(this, onCreate_.toLatin1().constData(), Qt::DirectConnection,
                              Q_ARG(TObject*, this));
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
