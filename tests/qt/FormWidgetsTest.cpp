// Forms on Qt: the main form's widgets as its layout describes them, and creating a form whose
// layout is missing.
#include "platform/forms/TApplication.h"
#include "platform/system/SysUtils.h"

#include "tests/common/MainForm.h"

#include <gtest/gtest.h>

namespace {

TEST(MainFormWidgetsTest, ShowTheLayout) {
    const auto form = BuildMainForm();
    QWidget* window = Widget(*form);
    EXPECT_EQ(window->size(), QSize(489, 351));
    EXPECT_EQ(window->windowTitle(), "Form1");
    EXPECT_EQ(window->font().family(), "Tahoma");
    EXPECT_EQ(window->font().pixelSize(), 11);
    EXPECT_EQ(Widget(*form->Panel1)->geometry(), QRect(-1, 296, 489, 55));
    EXPECT_EQ(Widget(*form->Edit1)->geometry(), QRect(16, 16, 185, 21));
    EXPECT_EQ(Widget(*form->Edit1)->parentWidget(), Widget(*form->Panel1));
    EXPECT_EQ(Editor(*form->Edit1)->text(), QString::fromUtf8("エディットボックス"));
    // The windowed strip lies above the windowless picture.
    const QObjectList& stack = window->children();
    EXPECT_LT(stack.indexOf(Widget(*form->Image1)), stack.indexOf(Widget(*form->Panel1)));
    // The window follows the form, and the form the window once it is shown.
    form->SetClientWidth(640);
    EXPECT_EQ(window->width(), 640);
    window->show();
    window->resize(300, 200);
    EXPECT_EQ(form->ClientWidth(), 300);
    EXPECT_EQ(Widget(*form->Panel1)->geometry(), QRect(-1, 145, 300, 55));
}

class TMissingLayoutForm : public TForm {
public:
    const FormClass& Class() const override {
        static const FormClassOf<TMissingLayoutForm> type("TMissingLayoutForm");
        return type;
    }
};

TEST(CreateFormTest, ResetsTheReferenceWhenTheLayoutIsMissing) {
    TMissingLayoutForm* form = reinterpret_cast<TMissingLayoutForm*>(0x1);
    EXPECT_THROW(Application->CreateForm(form), EReadError);
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(Application->MainForm(), nullptr);
}

}  // namespace
