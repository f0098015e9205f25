#pragma once

#include <string_view>

#include <QString>

namespace tarnwick {

// How a user's discriminator shows and copies. Accounts that still have one show it after their name
// ("ollie#4821"); accounts on the newer unique names have none, which the service sends as "0", and
// show and copy the bare name ("mira.k"). Every view that shows or copies a tag asks here.

// "#4821", or nothing for an account without a discriminator ("0" or empty).
QString shownTag(std::string_view discriminator);
// What copying the user's tag gives: the name and its shown tag.
QString copiedTag(std::string_view username, std::string_view discriminator);

}  // namespace tarnwick
