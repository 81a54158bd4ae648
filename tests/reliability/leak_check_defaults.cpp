// Leak check settings for the failure-path test in the sanitizer build; without the sanitizers
// nobody asks for them.
//
// A mouse event whose handler throws leaves one allocation of Qt's behind: QApplication::notify
// copies the event to propagate it to parent widgets, and Qt's widget library is built without
// exception cleanup, so that copy (its event point and a string, 258 bytes) is never destroyed as
// the exception passes on to the application's catch. It happens once per failing mouse event,
// inside Qt; the game itself makes no mouse events, so the rule below cannot hide a leak of its own.
// The full unwinder is needed for the rule to see the constructor in the string's allocation stack.

extern "C" const char *__lsan_default_suppressions()
{
    return "leak:QSinglePointEvent::QSinglePointEvent\n";
}

extern "C" const char *__asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}
