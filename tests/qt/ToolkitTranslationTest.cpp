// The toolkit's own texts speak the build's language: the edit box's context menu and the
// error report's button.
#include <gtest/gtest.h>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include <memory>

namespace {

// A menu entry's words: without its shortcut ("\tCtrl+Z") and its mnemonic ("(&U)").
QString Words(QString text) {
    text = text.section(QLatin1Char('\t'), 0, 0);
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    return text.remove(QLatin1Char('&'));
}

TEST(ToolkitTranslationTest, TheEditBoxContextMenuIsJapanese) {
    QLineEdit edit(QStringLiteral("text"));
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    int entries = 0;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        ++entries;
        EXPECT_FALSE(Words(action->text()).contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
            << action->text().toStdString();
    }
    EXPECT_GE(entries, 7);  // undo, redo, cut, copy, paste, delete, select all
}

TEST(ToolkitTranslationTest, MessageBoxButtonsComeFromTheTranslation) {
    // Japanese keeps "OK" as it is; its neighbour shows that the buttons are translated.
    QMessageBox box(QMessageBox::Critical, QString(), QString(),
                    QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("キャンセル"));
}

}  // namespace
