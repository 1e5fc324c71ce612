#pragma once
// Typing aids for process-wide objects that carry a pair of notifications.

#include <boost/signals2/signal.hpp>

#include <memory>

namespace uvo::util {

// Gives a class its shared-pointer type; holds no data.
template <typename T>
class SharedPtr {
 public:
  using ptr = std::shared_ptr<T>;
};

// Two signals, `begin` then `end`, that pass one argument and return nothing.
template <typename Derived, typename Arg>
class SignalObject : public SharedPtr<Derived> {
 public:
  using signal_type = boost::signals2::signal<void(Arg)>;

  SignalObject() = default;
  SignalObject(const SignalObject&) = delete;
  SignalObject& operator=(const SignalObject&) = delete;
  virtual ~SignalObject() = default;

  signal_type begin;
  signal_type end;
};

}  // namespace uvo::util
