#pragma once

// The version of this release, which the program and its updater are built with: the live update offers only a
// newer one, and the updater runs only an update signed for a newer one.
namespace ReleaseVersion {
inline constexpr double kNumber = 3.15;
} // namespace ReleaseVersion
