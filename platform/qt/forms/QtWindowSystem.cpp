/*
 * Gives the platform-neutral controls their Qt widgets, each made for one control and handed to
 * the caller to own, and answers questions about the screen, text height and built-in layouts from
 * Qt.
 */
#include "QtWindowSystem.h"

#include "FormWindow.h"
#include "platform/qt/controls/EditWidget.h"
#include "platform/qt/controls/ImageWidget.h"
#include "platform/qt/controls/PanelWidget.h"
#include "platform/qt/graphics/WindowsTextHeight.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>

std::unique_ptr<ControlPeer> QtWindowSystem::MakePanel(TPanel& panel) {
    return std::make_unique<PanelWidget>(panel);
}

std::unique_ptr<ControlPeer> QtWindowSystem::MakeImage(TImage& image) {
    return std::make_unique<ImageWidget>(image);
}

std::unique_ptr<EditPeer> QtWindowSystem::MakeEdit(TEdit& edit) {
    return std::make_unique<EditWidget>(edit);
}

std::unique_ptr<FormPeer> QtWindowSystem::MakeForm(TForm& form) {
    return std::make_unique<FormWindow>(form);
}

int QtWindowSystem::PixelsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen, 96 stands in; a fractional figure goes to the nearest whole number, 120.4
    // to 120.
    return screen ? qRound(screen->logicalDotsPerInch()) : 96;
}

int QtWindowSystem::TextHeight(const TFont& font) {
    return WindowsTextHeight::Of(QtGraphics::FontOf(font));
}

std::optional<std::string> QtWindowSystem::LayoutResource(const std::string& name) {
    QFile resource(QStringLiteral(":/forms/") + QString::fromStdString(name));
    // A name with no resource gives nullopt, while an empty resource gives an empty string.
    if (!resource.open(QIODevice::ReadOnly)) return std::nullopt;
    return resource.readAll().toStdString();
}
