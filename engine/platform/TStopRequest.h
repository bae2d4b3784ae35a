#pragma once

// A request from outside the program that it end: SIGTERM (the session ending, `timeout`,
// `kill`) or SIGINT (Ctrl+C in a terminal). Once Install took these signals over, a signal
// only records the request: the event source hands it to the engine as a quit event, as
// closing the window would, and work that can run long on the main thread (a content
// load) reads it to stop early, so the quit is taken at once. A second signal while the
// first is still being answered ends the program with the signal's default action.
//
// Without Install (a tool that never opens the event source) the signals keep their
// default action and end the program where it stands.
class TStopRequest
{
public:
    // Takes SIGTERM and SIGINT over from their default action (and from any handler set
    // before). Main thread, before the event source is used; again does nothing.
    static void Install();

    // A stop was asked for since Install (or since Forget). Any thread.
    static bool IsRequested();

    // How many stops were asked for since the program started (Forget leaves it): each
    // new one standing is handed to the engine as one quit event. Any thread.
    static int GetCount();

    // The signal of the last request, 0 when none came. Any thread.
    static int GetSignal();

    // Forgets the requests so far, so that one more signal asks again rather than ending
    // the program (a test that sends itself a signal). Main thread.
    static void Forget();

    // A line for the log naming a request that came ("SIGTERM"), or "none".
    static const char* Describe();
};
