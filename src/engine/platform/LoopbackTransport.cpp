/*
 * Joins two transports in one process: what one end sends is pushed straight into the other's
 * inbox, and poll takes it out. Each end holds a plain pointer to the other, which the destructor
 * clears. No locks are taken, so both ends belong on one thread.
 */
#include "engine/platform/NetTransport.h"

std::pair<std::unique_ptr<LoopbackTransport>, std::unique_ptr<LoopbackTransport>> LoopbackTransport::pair() {
  std::unique_ptr<LoopbackTransport> a(new LoopbackTransport), b(new LoopbackTransport);
  a->other_ = b.get();
  b->other_ = a.get();
  return {std::move(a), std::move(b)};
}

LoopbackTransport::~LoopbackTransport() {
  if (other_) {
    other_->other_ = nullptr;
    if (!other_->finished_) other_->inbox_.push_back({NetEvent::Type::Disconnected, 1, NetChannel::Reliable, {}});
  }
}

bool LoopbackTransport::poll(NetEvent& event, int) {
  if (!connectedSeen_) {
    connectedSeen_ = true;
    event = {NetEvent::Type::Connected, 1, NetChannel::Reliable, {}};
    return true;
  }
  if (inbox_.empty() || finished_) return false;
  event = std::move(inbox_.front());
  inbox_.pop_front();
  // Nothing surfaces after the first disconnect, so a second one queued by the peer's destructor
  // is not reported.
  if (event.type == NetEvent::Type::Disconnected) finished_ = closed_ = true;
  return true;
}

void LoopbackTransport::deliver(NetEvent event) {
  if (holding_)
    held_.push_back(std::move(event));
  else if (other_)
    other_->inbox_.push_back(std::move(event));
}

bool LoopbackTransport::send(int peer, NetChannel channel, const std::vector<std::uint8_t>& data) {
  if (peer != 1 || !other_ || closed_ || data.size() > kMaxPacketBytes) return false;
  // Loss follows a fixed pattern: with period_ 10 and lost_ 3, sends 0 to 2 vanish and 3 to 9
  // arrive. The sender still gets true.
  if (channel == NetChannel::Unreliable && period_ > 0 && sentUnreliable_++ % period_ < lost_) return true;
  deliver({NetEvent::Type::Received, 1, channel, data});
  return true;
}

void LoopbackTransport::disconnect(int peer) {
  if (peer != 1 || closed_) return;
  deliver({NetEvent::Type::Disconnected, 1, NetChannel::Reliable, {}});
  closed_ = true;
  inbox_.push_back({NetEvent::Type::Disconnected, 1, NetChannel::Reliable, {}});
}

void LoopbackTransport::hold(bool held) {
  holding_ = held;
  if (held || !other_) return;
  while (!held_.empty()) {
    other_->inbox_.push_back(std::move(held_.front()));
    held_.pop_front();
  }
}
