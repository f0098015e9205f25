/*
 * Draws the random sizes of a placeholder row from the caller's generator, so an equally seeded
 * generator gives the same row.
 */
#include "app/history/LoFiMessageShape.h"

namespace tarnwick {

namespace {

double between(QRandomGenerator& random, double low, double high) { return low + random.generateDouble() * (high - low); }

}  // namespace

LoFiMessageShape randomLoFiMessageShape(QRandomGenerator& random) {
  LoFiMessageShape shape;
  shape.nameOpacity = between(random, 0.2, 0.35);
  shape.nameWidth = between(random, 80, 120);
  // The upper bound is exclusive: 3 to 24 words.
  const int words = random.bounded(3, 25);
  for (int word = 0; word < words; ++word) shape.wordWidths.push_back(between(random, 30, 80));
  if (random.generateDouble() < 0.3) {
    // Drawn in its own statement, as C++ leaves argument evaluation order open.
    const double width = between(random, 150, 400);
    shape.image = QSizeF(width, between(random, 100, 300));
  }
  return shape;
}

}  // namespace tarnwick
