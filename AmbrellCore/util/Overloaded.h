#pragma once

namespace ambrell {

// One visitor made of several lambdas, for std::visit: `std::visit(Overloaded{[](const A&) {…}, …}, v)`.
template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
// Spelled out for clang 14, which does not yet deduce an aggregate's arguments by itself.
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace ambrell
