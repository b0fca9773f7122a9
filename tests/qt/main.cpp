// Unit tests run inside one application object, as the program does, on Qt's offscreen platform:
// they need no display, not even to be listed.
#include "platform/forms/TApplication.h"

#include <gtest/gtest.h>
#include <QByteArray>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application->Initialize();
    return RUN_ALL_TESTS();
}
