#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

namespace tarnwick {

// A small in-memory cache from keys to copies of values (fetched profiles, the contributors list,
// sticker documents), safe to use from several threads. Keys are found by the key type's own hash
// and equality. Each entry has a cost (1 unless the cache is given a measure, so that the limit is
// a count); when the entries together cost more than the limit, the least recently stored or read
// go first. A value that alone costs more than the limit is not kept. The process starts with an
// empty cache and nothing is written to disk; a reader that finds nothing fetches again.
template <class Key, class Value, class Hash = std::hash<Key>, class Equal = std::equal_to<Key>>
class Cache {
 public:
  using Cost = std::function<std::size_t(const Value&)>;

  explicit Cache(std::size_t costLimit, Cost cost = {}) : costLimit_(costLimit), cost_(std::move(cost)) {}

  std::optional<Value> value(const Key& key) const {
    const std::lock_guard lock(mutex_);
    const auto found = index_.find(key);
    if (found == index_.end()) return std::nullopt;
    recent_.splice(recent_.begin(), recent_, found->second);
    return found->second->value;
  }

  // Stores `value` under `key`, replacing an earlier entry; no value removes the key's entry.
  void set(const Key& key, std::optional<Value> value) {
    const std::lock_guard lock(mutex_);
    erase(key);
    if (!value) return;
    const std::size_t cost = cost_ ? cost_(*value) : 1;
    if (cost > costLimit_) return;
    recent_.push_front(Entry{key, std::move(*value), cost});
    index_.emplace(key, recent_.begin());
    totalCost_ += cost;
    while (totalCost_ > costLimit_) erase(recent_.back().key);
  }

  // What the entries cost together.
  std::size_t totalCost() const {
    const std::lock_guard lock(mutex_);
    return totalCost_;
  }

 private:
  struct Entry {
    Key key;
    Value value;
    std::size_t cost;
  };
  using Entries = std::list<Entry>;

  void erase(const Key& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return;
    totalCost_ -= found->second->cost;
    const auto entry = found->second;
    index_.erase(found);
    recent_.erase(entry);
  }

  const std::size_t costLimit_;
  const Cost cost_;
  mutable std::mutex mutex_;
  // Most recently used first.
  mutable Entries recent_;
  std::unordered_map<Key, typename Entries::iterator, Hash, Equal> index_;
  std::size_t totalCost_ = 0;
};

}  // namespace tarnwick
