/*
 * Runs a TCP client on one io thread and turns what happens to it into events stamped with a
 * generation number. Calls from the main thread are posted to the io context, so a connection's
 * fields need no lock, and results come back only through the queue that Drain empties. A
 * connection resolves, connects, then runs a read loop and a chain of writes side by side until
 * closed_ ends both. Connect and Close retire the current connection before they start a new
 * generation, so late events of the old one carry an outdated number.
 */
#include "match/asio_match_transport.h"

#include <array>
#include <boost/asio.hpp>
#include <deque>
#include <thread>

#include "match/frame_assembler.h"
#include "match/transport_event_queue.h"

namespace dobon::match {

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {

// One connection attempt. Everything but the constructor runs on the io thread; completions
// hold a shared reference, so the state lives until the last of them has run.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  static constexpr std::size_t kReadSize = 1024;

  Connection(asio::io_context& io, std::shared_ptr<TransportEventQueue> queue,
             std::uint64_t generation)
      : resolver_(io), socket_(io), queue_(std::move(queue)), generation_(generation) {}

  void Start(std::string host, std::string port) {
    resolver_.async_resolve(
        host, port,
        [self = shared_from_this()](const boost::system::error_code& ec,
                                    const tcp::resolver::results_type& results) {
          self->OnResolved(ec, results);
        });
  }

  // Frames may arrive before the connection is up; they wait in writes_ until OnConnected starts
  // the first write.
  void Write(std::vector<std::uint8_t> frame) {
    if (closed_) return;
    writes_.push_back(std::move(frame));
    // The frame being written stays at the front, so a size of 1 after the push means that no
    // write is running. With 2 or more, OnWritten goes on to the new frame, and starting a second
    // write here would mix the bytes of both.
    if (connected_ && writes_.size() == 1) WriteNext();
  }

  // Closes without a report: the main thread asked for it.
  void Shutdown() {
    // Set before the cancels: the aborted completions still run later, and this flag makes them
    // return without a report.
    closed_ = true;
    boost::system::error_code ignored;
    resolver_.cancel();
    socket_.shutdown(tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    writes_.clear();
  }

 private:
  void Post(TransportEvent::Kind kind, SocketDisconnectType reason = SocketDisconnectType::Unknown,
            ByteBuffer message = {}) {
    queue_->Push(generation_, TransportEvent{kind, std::move(message), reason});
  }

  void OnResolved(const boost::system::error_code& ec, const tcp::resolver::results_type& results) {
    if (closed_) return;
    if (ec) return FailConnect();
    asio::async_connect(
        socket_, results,
        [self = shared_from_this()](const boost::system::error_code& ec, const tcp::endpoint&) {
          self->OnConnected(ec);
        });
  }

  void FailConnect() {
    Shutdown();
    Post(TransportEvent::Kind::kConnectFailed);
  }

  void OnConnected(const boost::system::error_code& ec) {
    if (closed_) return;
    if (ec) return FailConnect();
    boost::system::error_code ignored;
    socket_.set_option(tcp::no_delay(true), ignored);
    connected_ = true;
    // Pushed before the first read starts, so it precedes every message of this connection.
    Post(TransportEvent::Kind::kConnected);
    ReadNext();
    if (!writes_.empty()) WriteNext();
  }

  void Fail(SocketDisconnectType reason) {
    if (closed_) return;
    Shutdown();
    Post(TransportEvent::Kind::kDisconnected, reason);
  }

  void ReadNext() {
    socket_.async_read_some(asio::buffer(read_buffer_),
                            [self = shared_from_this()](const boost::system::error_code& ec,
                                                        std::size_t n) { self->OnRead(ec, n); });
  }

  void OnRead(const boost::system::error_code& ec, std::size_t n) {
    if (closed_) return;
    // The peer's orderly end of the stream gets its own reason; other read errors report
    // NotConnected.
    if (ec == asio::error::eof || (!ec && n == 0))
      return Fail(SocketDisconnectType::ZeroByteRecieved);
    if (ec) return Fail(SocketDisconnectType::NotConnected);
    frames_.clear();
    bool framed = assembler_.Append(std::span(read_buffer_.data(), n), frames_);
    // Frames completed ahead of a bad length are still delivered, before the kBrokenStream event.
    for (ByteBuffer& frame : frames_) {
      Post(TransportEvent::Kind::kMessage, SocketDisconnectType::Unknown, std::move(frame));
    }
    if (!framed) {
      Shutdown();
      Post(TransportEvent::Kind::kBrokenStream);
      return;
    }
    // The next read starts only once the assembler has taken the bytes, because all reads share
    // read_buffer_.
    ReadNext();
  }

  void WriteNext() {
    // The buffer only points at the front frame's bytes, so the frame must stay in place until
    // OnWritten. Appending to a deque does not move its elements, so Write can add frames
    // meanwhile.
    asio::async_write(socket_, asio::buffer(writes_.front()),
                      [self = shared_from_this()](const boost::system::error_code& ec,
                                                  std::size_t) { self->OnWritten(ec); });
  }

  void OnWritten(const boost::system::error_code& ec) {
    if (closed_) return;
    if (ec) return Fail(SocketDisconnectType::SockeError);
    writes_.pop_front();
    if (!writes_.empty()) WriteNext();
  }

  tcp::resolver resolver_;
  tcp::socket socket_;
  std::shared_ptr<TransportEventQueue> queue_;
  const std::uint64_t generation_;
  std::array<std::uint8_t, kReadSize> read_buffer_{};
  FrameAssembler assembler_;
  std::vector<ByteBuffer> frames_;
  std::deque<std::vector<std::uint8_t>> writes_;
  bool connected_ = false;
  bool closed_ = false;
};

}  // namespace

struct AsioMatchTransport::Impl {
  asio::io_context io;
  // Keeps io.run() from returning while no operation is pending, for example before the first
  // Connect.
  asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
  std::shared_ptr<TransportEventQueue> queue = std::make_shared<TransportEventQueue>();
  std::shared_ptr<Connection> current;  // main thread's handle; only posted to
  std::uint64_t generation = 0;
  std::thread thread;

  void CloseCurrent() {
    if (!current) return;
    // Posted work runs in order on the one io thread, so a Start or Write posted earlier comes
    // before this Shutdown.
    asio::post(io, [connection = std::move(current)] { connection->Shutdown(); });
    current.reset();
  }
};

AsioMatchTransport::AsioMatchTransport() : impl_(std::make_unique<Impl>()) {
  // The thread uses a plain pointer to Impl; the destructor joins it before impl_ is released.
  impl_->thread = std::thread([impl = impl_.get()] { impl->io.run(); });
}

AsioMatchTransport::~AsioMatchTransport() {
  impl_->CloseCurrent();
  impl_->queue->StartGeneration(++impl_->generation);
  impl_->work.reset();
  // Let the close run, then stop; pending completions are destroyed with the io context and
  // release their connections.
  asio::post(impl_->io, [io = &impl_->io] { io->stop(); });
  impl_->thread.join();
}

bool AsioMatchTransport::Connect(const std::string& host, int port) {
  impl_->CloseCurrent();
  impl_->queue->StartGeneration(++impl_->generation);
  // Refused arguments still cost the old connection, which is closed by now. Ports 1 and 65535
  // pass, 0 and 65536 do not.
  if (host.empty() || port < 1 || port > 65535) return false;
  impl_->current = std::make_shared<Connection>(impl_->io, impl_->queue, impl_->generation);
  asio::post(impl_->io, [connection = impl_->current, host, port = std::to_string(port)] {
    connection->Start(host, port);
  });
  // True means only that the attempt is queued; its outcome arrives as kConnected or
  // kConnectFailed.
  return true;
}

void AsioMatchTransport::Send(std::vector<std::uint8_t> frame) {
  // A connection that failed by itself is still held here; its Write then drops the frame because
  // closed_ is set.
  if (!impl_->current) return;
  asio::post(impl_->io, [connection = impl_->current, frame = std::move(frame)]() mutable {
    connection->Write(std::move(frame));
  });
}

void AsioMatchTransport::Close() {
  impl_->CloseCurrent();
  impl_->queue->StartGeneration(++impl_->generation);
}

std::vector<TransportEvent> AsioMatchTransport::Drain() {
  return impl_->queue->Drain();
}

std::uint64_t AsioMatchTransport::Generation() const {
  return impl_->generation;
}

}  // namespace dobon::match
