#include "signals/sigrok_device.h"

#include <libsigrok/libsigrok.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include "signals/reading_lines.h"

namespace signals {

namespace {

class SigrokReader : public DeviceReader {
 public:
  explicit SigrokReader(ReadingMailbox& mailbox) : mailbox_(mailbox) {}

  ~SigrokReader() override {
    if (thread_.joinable()) {
      stopping_ = true;
      sr_session_stop(session_);
      thread_.join();
    }
    if (session_ != nullptr) sr_session_destroy(session_);
    if (opened_) sr_dev_close(device_);
    if (context_ != nullptr) sr_exit(context_);
  }

  bool Open(const SigrokChoice& choice, std::string& error);

 private:
  static void OnPacket(const sr_dev_inst*, const sr_datafeed_packet* packet, void* self) {
    static_cast<SigrokReader*>(self)->Take(*packet);
  }
  void Take(const sr_datafeed_packet& packet);
  bool Fail(std::string& error, const std::string& what, int code) {
    error = prefix_ + what + " (" + sr_strerror(code) + ")";
    return false;
  }
  sr_channel* ChooseChannel(const SigrokChoice& choice, std::string& error);

  ReadingMailbox& mailbox_;
  std::string prefix_;
  sr_context* context_ = nullptr;
  sr_dev_inst* device_ = nullptr;
  sr_channel* channel_ = nullptr;
  bool opened_ = false;
  sr_session* session_ = nullptr;
  std::thread thread_;
  std::atomic<bool> stopping_ = false;
  std::vector<float> values_;
  std::vector<double> counts_;
};

sr_channel* SigrokReader::ChooseChannel(const SigrokChoice& choice, std::string& error) {
  std::string analog_names;
  sr_channel* chosen = nullptr;
  for (GSList* item = sr_dev_inst_channels_get(device_); item != nullptr; item = item->next) {
    auto* channel = static_cast<sr_channel*>(item->data);
    if (channel->type != SR_CHANNEL_ANALOG) continue;
    analog_names += std::string(analog_names.empty() ? "" : ", ") + channel->name;
    if (chosen == nullptr && (choice.channel.empty() || choice.channel == channel->name)) {
      chosen = channel;
    }
  }
  if (chosen == nullptr) {
    error = prefix_ + (analog_names.empty() ? std::string("the instrument has no analog channel")
                                            : "no analog channel \"" + choice.channel +
                                                  "\" (its analog channels: " + analog_names + ")");
  }
  return chosen;
}

bool SigrokReader::Open(const SigrokChoice& choice, std::string& error) {
  prefix_ = "sigrok:" + choice.driver + ": ";
  sr_log_loglevel_set(SR_LOG_NONE);  // failures come back as codes; the screen stays clean
  if (const int code = sr_init(&context_); code != SR_OK) {
    context_ = nullptr;
    return Fail(error, "cannot start libsigrok", code);
  }
  sr_dev_driver* driver = nullptr;
  for (sr_dev_driver** each = sr_driver_list(context_); each && *each; ++each) {
    if (choice.driver == (*each)->name) driver = *each;
  }
  if (driver == nullptr) {
    error = prefix_ + "libsigrok has no such driver";
    return false;
  }
  if (const int code = sr_driver_init(context_, driver); code != SR_OK) {
    return Fail(error, "cannot start the driver", code);
  }
  GSList* options = nullptr;
  sr_config conn{SR_CONF_CONN, nullptr};
  if (!choice.conn.empty()) {
    conn.data = g_variant_ref_sink(g_variant_new_string(choice.conn.c_str()));
    options = g_slist_append(options, &conn);
  }
  GSList* found = sr_driver_scan(driver, options);
  g_slist_free(options);
  if (conn.data != nullptr) g_variant_unref(conn.data);
  if (found == nullptr) {
    error = prefix_ + "no instrument found" + (choice.conn.empty() ? "" : " at " + choice.conn);
    return false;
  }
  device_ = static_cast<sr_dev_inst*>(found->data);
  g_slist_free(found);
  channel_ = ChooseChannel(choice, error);
  if (channel_ == nullptr) return false;
  for (GSList* item = sr_dev_inst_channels_get(device_); item != nullptr; item = item->next) {
    auto* channel = static_cast<sr_channel*>(item->data);
    sr_dev_channel_enable(channel, channel == channel_ ? TRUE : FALSE);
  }
  if (const int code = sr_dev_open(device_); code != SR_OK) {
    return Fail(error, "cannot open the instrument", code);
  }
  opened_ = true;
  if (choice.samplerate) {
    const int code = sr_config_set(device_, nullptr, SR_CONF_SAMPLERATE,
                                   g_variant_new_uint64(*choice.samplerate));
    if (code != SR_OK) return Fail(error, "cannot set the sample rate", code);
  }
  if (const int code = sr_session_new(context_, &session_); code != SR_OK) {
    session_ = nullptr;
    return Fail(error, "cannot make a session", code);
  }
  if (const int code = sr_session_dev_add(session_, device_); code != SR_OK) {
    return Fail(error, "cannot add the instrument to the session", code);
  }
  sr_session_datafeed_callback_add(session_, &SigrokReader::OnPacket, this);
  // The session starts and runs on the thread whose main loop serves it.
  std::promise<int> started;
  auto start_code = started.get_future();
  thread_ = std::thread([this, &started] {
    const int code = sr_session_start(session_);
    started.set_value(code);
    if (code != SR_OK) return;
    sr_session_run(session_);
    if (!stopping_) mailbox_.Fail("the instrument stopped sending");
  });
  if (const int code = start_code.get(); code != SR_OK) {
    thread_.join();
    return Fail(error, "cannot start the acquisition", code);
  }
  return true;
}

void SigrokReader::Take(const sr_datafeed_packet& packet) {
  if (packet.type != SR_DF_ANALOG) return;
  const auto* analog = static_cast<const sr_datafeed_analog*>(packet.payload);
  if (analog->meaning == nullptr || analog->meaning->channels == nullptr ||
      analog->meaning->channels->data != channel_ || analog->num_samples <= 0) {
    return;
  }
  // Values of several channels come interleaved, the first channel's first.
  const std::size_t stride = g_slist_length(analog->meaning->channels);
  values_.resize(static_cast<std::size_t>(analog->num_samples) * stride);
  if (sr_analog_to_float(analog, values_.data()) != SR_OK) return;
  counts_.clear();
  for (std::size_t at = 0; at < values_.size(); at += stride) {
    counts_.push_back(CountsOfVolts(values_[at]));
  }
  mailbox_.Post(counts_);
}

}  // namespace

std::unique_ptr<DeviceReader> OpenSigrokDevice(const SourceChoice& source, ReadingMailbox& mailbox,
                                               std::string& error) {
  auto reader = std::make_unique<SigrokReader>(mailbox);
  if (!reader->Open(std::get<SigrokChoice>(source.source), error)) return nullptr;
  return reader;
}

}  // namespace signals
