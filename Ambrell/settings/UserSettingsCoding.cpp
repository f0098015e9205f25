#include "Ambrell/settings/UserSettingsCoding.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include "Ambrell/settings/SettingsDecodingError.h"
#include "AmbrellCore/util/Base64.h"

namespace ambrell {

namespace {

using AudioContextSettings = google::protobuf::Map<uint64_t, AudioContextSetting>;

bool isNegativeZero(float value) { return value == 0.0f && std::signbit(value); }

bool holdsNegativeZeroVolume(const AudioContextSettings& settings) {
  return std::any_of(settings.begin(), settings.end(),
                     [](const auto& entry) { return isNegativeZero(entry.second.volume()); });
}

// Generated code writes a float whenever its bits are not all zero, so -0.0 would go out although it
// compares equal to the 0.0 that is never written.
void zeroNegativeZeroVolumes(AudioContextSettings& settings) {
  for (auto& [id, setting] : settings) {
    if (isNegativeZero(setting.volume())) setting.set_volume(0.0f);
  }
}

bool needsVolumeNormalising(const Discord::UserSettings& settings) {
  if (!settings.has_audiocontextsettings()) return false;
  const AudioSettings& audio = settings.audiocontextsettings();
  return holdsNegativeZeroVolume(audio.user()) || holdsNegativeZeroVolume(audio.stream());
}

// The smallest decoded size of strict Base64 text of this length: each group of four characters
// holds three bytes, less at most two of padding.
std::size_t leastDecodedSize(std::size_t textLength) {
  const std::size_t groups = textLength / 4;
  return groups == 0 ? 0 : groups * 3 - 2;
}

std::string tooLargeDescription(std::size_t bytes, std::size_t limit) {
  return "Settings message of " + std::to_string(bytes) + " bytes or more exceeds the limit of " +
         std::to_string(limit) + " bytes";
}

}  // namespace

std::string serializeDeterministically(const google::protobuf::MessageLite& message) {
  std::string bytes;
  {
    google::protobuf::io::StringOutputStream output(&bytes);
    google::protobuf::io::CodedOutputStream coded(&output);
    coded.SetSerializationDeterministic(true);
    // Cannot fail: the schema has no required fields, and settings stay far below the runtime's 2 GiB
    // bound on a message.
    message.SerializeToCodedStream(&coded);
  }
  return bytes;
}

Discord::UserSettings decodeUserSettings(std::string_view base64Text, std::size_t maxDecodedBytes) {
  using Kind = SettingsDecodingError::Kind;
  // Checked before decoding, so an oversized text is never expanded in memory.
  if (const std::size_t least = leastDecodedSize(base64Text.size()); least > maxDecodedBytes) {
    throw SettingsDecodingError(Kind::tooLarge, tooLargeDescription(least, maxDecodedBytes));
  }
  std::optional<std::string> bytes = decodeBase64(base64Text);
  if (!bytes) {
    throw SettingsDecodingError(Kind::invalidBase64, "Settings text of " + std::to_string(base64Text.size()) +
                                                         " characters is not valid Base64");
  }
  if (bytes->size() > maxDecodedBytes) {
    throw SettingsDecodingError(Kind::tooLarge, tooLargeDescription(bytes->size(), maxDecodedBytes));
  }
  Discord::UserSettings settings;
  if (!settings.ParseFromString(*bytes)) {
    throw SettingsDecodingError(Kind::invalidMessage, "Cannot read " + settings.GetTypeName() + " from " +
                                                          std::to_string(bytes->size()) + " bytes");
  }
  return settings;
}

std::string serializeUserSettings(const Discord::UserSettings& settings) {
  if (!needsVolumeNormalising(settings)) return serializeDeterministically(settings);
  Discord::UserSettings normalised = settings;
  AudioSettings& audio = *normalised.mutable_audiocontextsettings();
  zeroNegativeZeroVolumes(*audio.mutable_user());
  zeroNegativeZeroVolumes(*audio.mutable_stream());
  return serializeDeterministically(normalised);
}

std::string encodeUserSettings(const Discord::UserSettings& settings) {
  return encodeBase64(serializeUserSettings(settings));
}

}  // namespace ambrell
