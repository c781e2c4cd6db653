#pragma once

namespace dobon::home {

// Cancels every reminder the app schedules and schedules again those the player record asks
// for: hearts refilled, the next video, and the two bonus times, each with its text from the
// master data.
void UpdateNotification();

// The ids of the reminders, 1 to kReminderCount.
inline constexpr int kReminderCount = 4;

}  // namespace dobon::home
