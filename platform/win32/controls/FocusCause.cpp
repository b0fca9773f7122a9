#include "FocusCause.h"

namespace FocusCause {
namespace {
// Windows and their messages belong to the thread that made them.
thread_local Cause current = Cause::Program;
}  // namespace

Cause Current() { return current; }

Scope::Scope(Cause cause) : previous_(current) { current = cause; }

Scope::~Scope() { current = previous_; }

}  // namespace FocusCause
