#pragma once
// The coroutine library types the routines use, from <coroutine> where the standard library has
// it and from <experimental/coroutine> where it has only that (libc++ 13, the browser build's).
// The compiler finds the promise through either; the rest of the engine names these aliases.
//
//   rc::SuspendAlways suspend;                 // what a promise's initial_suspend returns
//   rc::CoroutineHandle<> frame = nullptr;     // a routine's frame: frame.resume(), frame.done()

#if __has_include(<coroutine>)
#include <coroutine>
#define RC_COROUTINE_NAMESPACE std
#else
#include <experimental/coroutine>
#define RC_COROUTINE_NAMESPACE std::experimental
#endif

namespace rc {

/// A handle to a suspended coroutine frame.
template <class Promise = void>
using CoroutineHandle = RC_COROUTINE_NAMESPACE::coroutine_handle<Promise>;
/// An awaitable that always suspends.
using SuspendAlways = RC_COROUTINE_NAMESPACE::suspend_always;

}  // namespace rc

#undef RC_COROUTINE_NAMESPACE
