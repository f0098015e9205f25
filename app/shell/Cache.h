#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace tarnwick {

// A small in-memory cache from keys to copies of values (fetched profiles, the contributors list),
// safe to use from several threads. Keys are found by the key type's own hash and equality. An entry
// lives until it is replaced or removed; the process starts with an empty cache and nothing is
// written to disk.
template <class Key, class Value, class Hash = std::hash<Key>, class Equal = std::equal_to<Key>>
class Cache {
 public:
  std::optional<Value> value(const Key& key) const {
    const std::lock_guard lock(mutex_);
    const auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
  }

  // Stores `value` under `key`, replacing an earlier entry; no value removes the key's entry.
  void set(const Key& key, std::optional<Value> value) {
    const std::lock_guard lock(mutex_);
    if (value) entries_.insert_or_assign(key, std::move(*value));
    else entries_.erase(key);
  }

 private:
  mutable std::mutex mutex_;
  std::unordered_map<Key, Value, Hash, Equal> entries_;
};

}  // namespace tarnwick
