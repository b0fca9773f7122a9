// The window as a screen reader reads it over AT-SPI, in an accessibility session of the test's
// own: the form a frame named by its caption that announces its activation, and the edit box's
// text the one object that takes the focus, with the strip around it no focus stop.
#include "ProgramTest.h"
#include "tests/common/TestPictures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <csignal>
#include <iostream>

namespace {

QStringList States(const QJsonObject& node) {
    QStringList states;
    for (const QJsonValue& state : node["states"].toArray()) states << state.toString();
    return states;
}

bool Has(const QJsonObject& node, const char* state) { return States(node).contains(state); }

std::string Field(const QJsonObject& node, const char* key) {
    return node[key].toString().toStdString();
}

// One line for each object, indented by its depth: role, name, states, and any text.
void Print(const QJsonObject& node, std::ostream& out, int depth = 0) {
    out << std::string(2 * depth, ' ') << Field(node, "role") << " \"" << Field(node, "name")
        << "\" [" << States(node).join(' ').toStdString() << "]";
    if (node.contains("text")) {
        out << " text \"" << Field(node, "text") << "\"";
        for (const QJsonValue& s : node["selections"].toArray())
            out << " selection " << s[0].toInt() << ".." << s[1].toInt();
    }
    out << "\n";
    for (const QJsonValue& child : node["children"].toArray())
        Print(child.toObject(), out, depth + 1);
}

// The objects below `node` that are `state`, each with the path of objects down to it.
void CollectWith(const QJsonObject& node, const char* state, std::vector<QJsonObject> path,
                 std::vector<std::vector<QJsonObject>>& found) {
    path.push_back(node);
    if (Has(node, state)) found.push_back(path);
    for (const QJsonValue& child : node["children"].toArray())
        CollectWith(child.toObject(), state, path, found);
}

std::vector<std::vector<QJsonObject>> With(const QJsonObject& root, const char* state) {
    std::vector<std::vector<QJsonObject>> found;
    CollectWith(root, state, {}, found);
    return found;
}

class AccessibilityTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(
            Gradient(640, 480).save(QString::fromStdString((folder_ / "test.png").string())));
        session_ = (folder_ / "session.pid").string();
        Start({{}, {}, {ACCESSIBILITY_SESSION, "run", session_}});
        ASSERT_TRUE(WaitUntil([&] { return !ReadAll(session_).empty(); }, 20s))
            << "the accessibility session did not start the program";
        windowOwner_ = std::stoi(ReadAll(session_));
        WaitForMainWindow();
    }
    void TearDown() override {
        // The session ends with the program, and ends its bus, registry and listener.
        if (windowOwner_ > 0) kill(windowOwner_, SIGTERM);
        if (program_) {
            EXPECT_TRUE(program_->WaitForExit(15s)) << "the session did not end";
        }
        ProgramTest::TearDown();
    }

    // The application's accessible tree, read afresh.
    QJsonObject Tree() {
        const std::string json =
            RunCommand(std::string(ACCESSIBILITY_SESSION) + " tree " + session_);
        return QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
    }

    // The tree once the focus has reached an object in it, printed.
    QJsonObject FocusedTree() {
        QJsonObject tree;
        WaitUntil(
            [&] {
                tree = Tree();
                return !With(tree, "focused").empty();
            },
            10s);
        Print(tree, std::cout);
        return tree;
    }

    // The events the listener has logged so far.
    std::vector<QJsonObject> Events() {
        std::vector<QJsonObject> events;
        std::istringstream lines(ReadAll(session_ + ".events"));
        for (std::string line; std::getline(lines, line);) {
            const QJsonDocument event = QJsonDocument::fromJson(QByteArray::fromStdString(line));
            if (event.isObject()) events.push_back(event.object());
        }
        return events;
    }

    std::string session_;
};

TEST_F(AccessibilityTest, TheFormIsAFrameAndTheEditBoxTextItsOnlyFocus) {
    const QJsonObject tree = FocusedTree();
    ASSERT_EQ(Field(tree, "role"), "application") << "the program is on the accessibility bus";
    const QJsonArray windows = tree["children"].toArray();
    ASSERT_EQ(windows.size(), 1);
    const QJsonObject form = windows[0].toObject();
    EXPECT_EQ(Field(form, "role"), "frame");
    EXPECT_EQ(Field(form, "name"), "Form1");
    EXPECT_TRUE(Has(form, "active"));

    EXPECT_TRUE(WaitUntil(
        [&] {
            for (const QJsonObject& e : Events()) {
                if (e["type"] == "window:activate" && e["role"] == "frame" && e["name"] == "Form1")
                    return true;
            }
            return false;
        },
        5s))
        << "no window:activate from the frame Form1; events: " << ReadAll(session_ + ".events");

    const auto focusable = With(tree, "focusable");
    ASSERT_EQ(focusable.size(), 1u) << "one object takes the focus";
    const auto& path = focusable[0];
    const QJsonObject text = path.back();
    EXPECT_EQ(Field(text, "role"), "text");
    EXPECT_TRUE(Has(text, "focused"));
    EXPECT_TRUE(Has(text, "editable"));
    EXPECT_EQ(Field(text, "text"), kSampleText);
    EXPECT_EQ(text["selections"].toArray(), QJsonArray({QJsonArray({0, 9})}))
        << QJsonDocument(text["selections"].toArray()).toJson().toStdString();
    EXPECT_EQ(With(tree, "focused").size(), 1u) << "nothing but the text is focused";
    // application > frame > the strip > the text: nothing wraps the text.
    ASSERT_EQ(path.size(), 4u);
    EXPECT_EQ(Field(path[2], "role"), "filler") << "the strip";
    EXPECT_FALSE(Has(path[2], "focusable"));
}

TEST_F(AccessibilityTest, TypingReadsBackInTheText) {
    FocusedTree();
    RunCommand("xdotool key End x");
    std::string text;
    EXPECT_TRUE(WaitUntil(
        [&] {
            text.clear();
            for (const auto& path : With(Tree(), "focused")) {
                if (path.back().contains("text")) text = Field(path.back(), "text");
            }
            return text == kSampleText + "x";
        },
        5s))
        << text;
}

}  // namespace
