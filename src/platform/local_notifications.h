#pragma once

#include <string>

namespace dobon::platform {

// Reminders the device shows after a delay, even when the app is closed.
class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  // Shows `body` under `title` after `delaySeconds`; `ticker` is the short text of the status
  // bar. A notification of an id that is still pending is replaced.
  virtual void Send(const std::string& body, const std::string& title, const std::string& ticker,
                    int delaySeconds, int id) = 0;
  // Cancels the pending notification of `id`, if any.
  virtual void Cancel(int id) = 0;
};

// A desktop shows no reminders once the app has closed, so it schedules none.
class DesktopLocalNotifications : public LocalNotifications {
 public:
  void Send(const std::string&, const std::string&, const std::string&, int, int) override {}
  void Cancel(int) override {}
};

}  // namespace dobon::platform
