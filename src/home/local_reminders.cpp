/*
 * Replaces the scheduled local reminders with ones matching the player's current remaining times:
 * cancels the old, then sends a notification for each wanted row with a table record.
 */
#include "home/local_reminders.h"

#include "app/game_data.h"
#include "app/master_data.h"
#include "platform/platform.h"

namespace dobon::home {

void UpdateNotification() {
  const auto& notifications = platform::Platform::Get().notifications;
  if (!notifications) return;
  // Every reminder goes, not only the first: one whose time has gone to 0 must not stay.
  for (int id = 1; id <= kReminderCount; ++id) notifications->Cancel(id);
  const auto& table = app::MasterData::Instance().mstPushNotificationList;
  const app::GameData& data = app::GameData::Instance();
  const auto& user = data._userData;
  // The old reminders are already cancelled, so returning here leaves none of them.
  if (!table || !user) return;
  const struct {
    int id;
    std::int32_t delay;
    bool wanted;
  } rows[] = {
      {1, user->remainSecR, user->remainSecR > 0},
      {2, user->remainSecW, user->remainSecW > 0 && data.needDispButton},
      {3, user->remainSecB1, user->remainSecB1 > 0},
      {4, user->remainSecB2, user->remainSecB2 > 0},
  };
  // A remaining time of 300 is sent with delay 300; at 0 or below the row is skipped.
  for (const auto& row : rows) {
    if (!row.wanted) continue;
    const auto record = table->FindById(row.id);
    if (!record) continue;
    notifications->Send(record->body, record->title, record->ticker, row.delay,
                        record->notificationId);
  }
}

}  // namespace dobon::home
