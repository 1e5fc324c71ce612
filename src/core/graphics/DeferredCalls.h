#pragma once
// Calls deferred until the main graphics window has worked off the messages
// already queued. Code that gets many change notifications connects one
// callable, keeps the connection, and lets the callable disconnect itself
// when it runs: any number of notifications then cost one update.

#include <boost/signals2/signal.hpp>

using GuDeferredCallSignal = boost::signals2::signal<void()>;

// The program-wide signal; its slots run in the order of connection. The
// signal's own mutex guards the slot list; the callables run outside it.
GuDeferredCallSignal& guDeferredCalls();

// Connects the callable (with the objects it tracks) at the back and posts
// WM_GRAPHICS_RUNDEFERRED to the main graphics window; a redraw request that
// was queued is moved behind it, so the deferred calls run before the next
// redraw. Without a main graphics window the callable stays connected and
// runs at the next WM_GRAPHICS_RUNDEFERRED.
boost::signals2::connection guCallAfterQueuedMessages(const GuDeferredCallSignal::slot_type& call);

// Invokes every connected callable; disconnects none of them.
void guRunDeferredCalls();
