#pragma once

namespace ambrell {

// One visitor made of several lambdas, for std::visit: `std::visit(Overloaded{[](const A&) {…}, …}, v)`.
template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};

}  // namespace ambrell
