// A form as screen readers know a top-level window: a frame named by its caption, whose
// activation they announce. Qt describes a plain widget as a filler, even as a window.
#pragma once

// Has Qt's accessibility describe every form's window so.
void DescribeFormsAsWindows();
