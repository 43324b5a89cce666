#pragma once
// Bindings: what a UI button or event trigger calls. `bind(script, &Class::Operation, args...)`
// makes a callable (it converts to std::function<void()>) that runs the operation with the fixed arguments, under the failure guard.
// It holds a Ref, so a binding whose script is gone logs one line instead of crashing.
//
// A member pointer carries no name, so the log line names the script as it was when bound and the
// place in the scene code where the binding was made (which names the operation in the source).
#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <tuple>
#include <typeinfo>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Guard.h"

namespace pf {

namespace detail {

template <class C>
std::string className() {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(C).name(), nullptr, nullptr, &status),
                                              std::free);
  std::string full = status == 0 && name ? name.get() : typeid(C).name();
  auto colon = full.rfind("::");
  return colon == std::string::npos ? full : full.substr(colon + 2);
}

// "scenes/MainScene.cpp:42": the path within the repository's src/ or tests/ folder.
inline std::string bindingSite(const std::source_location& where) {
  std::string_view file = where.file_name();
  if (auto src = file.rfind("/src/"); src != std::string_view::npos)
    file.remove_prefix(src + 5);
  else if (auto tests = file.rfind("/tests/"); tests != std::string_view::npos)
    file.remove_prefix(tests + 1);
  return std::string(file) + ":" + std::to_string(where.line());
}

}  // namespace detail

template <class C, class Op, class... Args>
class bind {
 public:
  template <class S>
  bind(Ref<S> script, Op operation, Args... args, std::source_location where = std::source_location::current())
      : target_(dynamic_cast<C*>(script.get())), op_(operation), args_(std::move(args)...) {
    script_ = target_ ? typeName(*target_) + " on \"" + target_->name() + "\"" : detail::className<C>();
    operation_ = "binding at " + detail::bindingSite(where);
    if (!target_) unsetReason_ = script ? "the script is not a " + detail::className<C>() : "no script was set";
  }

  void operator()() const {
    C* target = target_.get();
    if (!target) {
      reportFailure(nullptr, script_ + "." + operation_, unsetReason_.empty() ? "the script was destroyed" : unsetReason_.c_str());
      return;
    }
    guard(*target, operation_, [&] { std::apply([&](const auto&... a) { (target->*op_)(a...); }, args_); });
  }

 private:
  Ref<C> target_;
  Op op_;
  std::tuple<Args...> args_;
  std::string script_;
  std::string operation_;
  std::string unsetReason_;
};

template <class S, class C, class R, class... P, class... A>
bind(Ref<S>, R (C::*)(P...), A...) -> bind<C, R (C::*)(P...), A...>;

}  // namespace pf
