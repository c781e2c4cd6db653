#include "match/transport_event_queue.h"

#include <gtest/gtest.h>

#include <vector>

namespace dobon::match {
namespace {

using Kind = TransportEvent::Kind;

TransportEvent Event(Kind kind) {
  TransportEvent e;
  e.kind = kind;
  return e;
}

std::vector<Kind> Kinds(const std::vector<TransportEvent>& events) {
  std::vector<Kind> out;
  for (const TransportEvent& e : events) out.push_back(e.kind);
  return out;
}

// A completion of the replaced connection may run on the io thread after the new connection
// began and before the old one's close: what it pushes must not reach the new connection.
TEST(TransportEventQueueTest, EventsOfAReplacedConnectionAreDropped) {
  TransportEventQueue queue;
  queue.StartGeneration(1);
  queue.Push(1, Event(Kind::kConnected));
  queue.Push(1, Event(Kind::kMessage));
  queue.StartGeneration(2);  // reconnect: what the first left is gone
  queue.Push(1, Event(Kind::kMessage));
  queue.Push(1, Event(Kind::kDisconnected));
  queue.Push(2, Event(Kind::kConnected));
  EXPECT_EQ(Kinds(queue.Drain()), (std::vector<Kind>{Kind::kConnected}));
  queue.StartGeneration(3);  // closed
  queue.Push(2, Event(Kind::kMessage));
  EXPECT_TRUE(queue.Drain().empty());
}

}  // namespace
}  // namespace dobon::match
