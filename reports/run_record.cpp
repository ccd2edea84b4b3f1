/*
 * Gathers the facts about a run that its raw-data file does not carry, writes them as JSON and
 * reads them back. CurrentRunRecord takes a snapshot of the shared SampleInfo, Session and
 * CurrentRun, and RunRecordText turns that into text. ParseRunRecord goes the other way through
 * Reader, which checks each value it hands out. The two sides share their key names only as
 * literals, so a key renamed in one must be renamed in the other. The checksum of the raw bytes
 * ties a record to the file it describes.
 */
#include "reports/run_record.h"

#include <zlib.h>

#include <charconv>
#include <nlohmann/json.hpp>

#include "shared_data/program_data.h"

namespace gdl {

// CurrentRunRecord copies both of these at the moment it is called, so they must still describe
// the run being saved, not the next one.
SessionConditions Session;
RunConditions CurrentRun;

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view RecordFormat = "gdl run record";
// ParseRunRecord accepts just this number, so raising it makes it refuse the records already
// written.
constexpr int RecordVersion = 1;
constexpr int LargestFactor = 32767;

// A single-precision value as the decimal the program shows: 2.1, not 2.0999999.
double Shown(Single value) {
  // std::to_chars writes the shortest text that reads back as the same single-precision value, and
  // reading that text as a double gives the decimal. Plain widening would carry the single's
  // rounding error into the JSON.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  double shown = 0;
  std::from_chars(text, end, shown);
  return shown;
}

// An absent value is written as null rather than left out, because OptionalNumber accepts a null
// but refuses a missing key.
Json Optional(const std::optional<double>& value) {
  return value ? Json(*value) : Json(nullptr);
}

// The reading side: every value is checked against its type and range, so
// a damaged record is refused whole rather than half believed.
class Reader {
 public:
  explicit Reader(const Json& object) : object_(object) {}

  // Throws std::invalid_argument for a missing key, as the other methods do for a wrong value;
  // ParseRunRecord turns its text into the fault.
  const Json& Field(const char* name) {
    const auto at = object_.find(name);
    if (at == object_.end()) throw std::invalid_argument(std::string("no \"") + name + "\"");
    return *at;
  }
  long Whole(const char* name, long lowest, long highest) {
    const Json& value = Field(name);
    // The type is tested before `get`, whose own exceptions ParseRunRecord does not catch. A value
    // such as 2.0 is refused, being stored as a floating-point number.
    if (!value.is_number_integer() || value.get<long>() < lowest || value.get<long>() > highest)
      throw std::invalid_argument(std::string("\"") + name + "\" is not a whole number from " +
                                  std::to_string(lowest) + " to " + std::to_string(highest));
    return value.get<long>();
  }
  double Number(const char* name) {
    const Json& value = Field(name);
    if (!value.is_number())
      throw std::invalid_argument(std::string("\"") + name + "\" is not a number");
    return value.get<double>();
  }
  std::optional<double> OptionalNumber(const char* name) {
    if (Field(name).is_null()) return std::nullopt;
    return Number(name);
  }
  std::string Text(const char* name) {
    const Json& value = Field(name);
    if (!value.is_string())
      throw std::invalid_argument(std::string("\"") + name + "\" is not a text");
    return value.get<std::string>();
  }
  Reader Object(const char* name) {
    if (!Field(name).is_object())
      throw std::invalid_argument(std::string("\"") + name + "\" is not an object");
    return Reader(Field(name));
  }

 private:
  // A reference into the parsed document, also for a Reader that Object returns, so the document
  // must outlive them.
  const Json& object_;
};

}  // namespace

std::string RunRecordFileName(std::string_view raw_file) {
  std::string name(raw_file);
  const auto dot = name.rfind('.');
  const auto slash = name.find_last_of('/');
  // A dot counts as the start of an extension just when it follows the last slash: "RawDat1.dat"
  // gives "RawDat1.json", and "runs.old/RawDat1" gives "runs.old/RawDat1.json".
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) name.erase(dot);
  return name + ".json";
}

std::uint32_t RawDataChecksum(std::string_view raw_bytes) {
  // This call gives the starting value, and each piece continues from the checksum so far, so the
  // result does not depend on where the pieces are cut. Empty input gives 0.
  uLong crc = crc32(0L, Z_NULL, 0);
  // In pieces: zlib takes the length as a 32-bit count.
  for (std::size_t at = 0; at < raw_bytes.size(); at += 1U << 30) {
    const auto piece = raw_bytes.substr(at, 1U << 30);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(piece.data()), static_cast<uInt>(piece.size()));
  }
  return static_cast<std::uint32_t>(crc);
}

RunRecord CurrentRunRecord(std::string_view raw_file, std::string_view raw_bytes, Integer points) {
  RunRecord r;
  r.raw_file = std::string(raw_file);
  r.raw_points = points;
  r.raw_crc32 = RawDataChecksum(raw_bytes);
  r.delay_factor = static_cast<int>(SampleInfo.DelayFactor);
  r.filter_passes = CurrentRun.filter_passes;
  r.weights = {Shown(SampleInfo.SampleWeight), Shown(SampleInfo.CoarseWeight),
               Shown(SampleInfo.SandWeight)};
  r.has_gravel = SampleInfo.HasGravel != 0;
  // The shared array is used from index 1 and the record's from 0: GravelPercent[3] goes to slot
  // 2, which RunRecordText writes under the key "-3".
  for (std::size_t i = 0; i < r.gravel_percent.size(); ++i)
    r.gravel_percent[i] = Shown(SampleInfo.GravelPercent[i + 1]);
  r.started_at = CurrentRun.started_at;
  r.clock = Session.clock;
  r.signal_source = Session.signal_source;
  r.program_version = Session.program_version;
  r.water_temperature_c = Session.water_temperature_c;
  r.ended_by = CurrentRun.ended_by;
  r.figures = CurrentRun.figures;
  r.replaced_points = CurrentRun.replaced_points;
  r.signal_range = CurrentRun.signal_range;
  return r;
}

std::string RunRecordText(const RunRecord& r) {
  Json gravel = nullptr;
  // No gravel is written as null, which keeps it apart from gravel classes that are all zero;
  // ParseRunRecord sets `has_gravel` from that difference.
  if (r.has_gravel) {
    gravel = Json::object();
    for (std::size_t i = 0; i < r.gravel_percent.size(); ++i)
      gravel[std::to_string(-1 - static_cast<int>(i))] = r.gravel_percent[i];
  }
  // The ordered JSON type keeps the keys in the order given here. The two point periods and the
  // nominal step are constants written for whoever reads the file; ParseRunRecord does not read
  // them back.
  const Json record = {{"format", RecordFormat},
                       {"format_version", RecordVersion},
                       {"raw_file", r.raw_file},
                       {"raw_points", r.raw_points},
                       {"raw_crc32", r.raw_crc32},
                       {"delay_factor", r.delay_factor},
                       {"filter_passes", r.filter_passes},
                       {"sample_weight", r.weights.sample},
                       {"coarse_weight", r.weights.coarse},
                       {"sand_weight", r.weights.sand},
                       {"gravel_percent", gravel},
                       {"point_period_s", PointPeriodSeconds},
                       {"point_period", "65536/1193180 s"},
                       {"nominal_step_s", NominalStepSeconds},
                       {"started_at", r.started_at},
                       {"clock", r.clock},
                       {"signal_source", r.signal_source},
                       {"program_version", r.program_version},
                       {"water_temperature_c", Optional(r.water_temperature_c)},
                       {"ended_by", RunEndName(r.ended_by)},
                       {"before_scaling",
                        {{"pre_rise_mean", r.figures.pre_rise_mean},
                         {"end_mean", r.figures.end_mean},
                         {"noise_counts", r.figures.noise_counts},
                         {"clipped_points", r.figures.clipped_points},
                         {"replaced_points", r.replaced_points},
                         {"signal_range", Optional(r.signal_range)}}}};
  // The replace handler puts a substitute character for bytes that are not valid UTF-8, where the
  // default would throw and lose the record. A number that is not finite is dumped as null, which
  // ParseRunRecord refuses wherever a number is required.
  return record.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// On failure `fault` gets the reason and no partly filled record is returned; on success `fault`
// is left as the caller passed it.
std::optional<RunRecord> ParseRunRecord(std::string_view text, std::string& fault) {
  // With exceptions turned off, broken text yields a discarded value, tested next.
  const Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    fault = "not a JSON object";
    return std::nullopt;
  }
  try {
    Reader in(json);
    if (in.Text("format") != RecordFormat) throw std::invalid_argument("not a run record");
    // The version is checked before the other fields, so a record of version 2 is reported as
    // later and not as lacking some field. A version of 0 already fails the range in Whole.
    if (in.Whole("format_version", 1, LargestFactor) != RecordVersion)
      throw std::invalid_argument("a later version of the record");
    RunRecord r;
    r.raw_file = in.Text("raw_file");
    r.raw_points = in.Whole("raw_points", 0, 4850);
    // The upper limit is the largest 32-bit value, so the cast cannot drop bits.
    r.raw_crc32 = static_cast<std::uint32_t>(in.Whole("raw_crc32", 0, 0xFFFFFFFFL));
    r.delay_factor = static_cast<int>(in.Whole("delay_factor", 0, LargestFactor));
    r.filter_passes = static_cast<int>(in.Whole("filter_passes", 0, LargestFactor));
    r.weights = {in.Number("sample_weight"), in.Number("coarse_weight"), in.Number("sand_weight")};
    if (!in.Field("gravel_percent").is_null()) {
      Reader gravel = in.Object("gravel_percent");
      r.has_gravel = true;
      // Builds the same keys as RunRecordText, "-1" first; one class missing refuses the whole
      // record. The temporary key string lives until Number returns.
      for (std::size_t i = 0; i < r.gravel_percent.size(); ++i)
        r.gravel_percent[i] = gravel.Number(std::to_string(-1 - static_cast<int>(i)).c_str());
    }
    r.started_at = in.Text("started_at");
    r.clock = in.Text("clock");
    r.signal_source = in.Text("signal_source");
    r.program_version = in.Text("program_version");
    r.water_temperature_c = in.OptionalNumber("water_temperature_c");
    // The range applies just to a temperature that was given; null means none is known and passes.
    if (r.water_temperature_c && (*r.water_temperature_c < LowestWaterTemperature ||
                                  *r.water_temperature_c > HighestWaterTemperature))
      throw std::invalid_argument("\"water_temperature_c\" is outside 0 to 40");
    // The text must be a name RunEndFromName knows, so a run end added to RunEndName has to be
    // added there too or its records are refused.
    const auto ended = RunEndFromName(in.Text("ended_by"));
    if (!ended) throw std::invalid_argument("\"ended_by\" is not return, escape or limit");
    r.ended_by = *ended;
    Reader before = in.Object("before_scaling");
    r.figures.pre_rise_mean = before.Number("pre_rise_mean");
    r.figures.end_mean = before.Number("end_mean");
    r.figures.noise_counts = before.Number("noise_counts");
    r.figures.clipped_points = static_cast<int>(before.Whole("clipped_points", 0, 4850));
    r.replaced_points = static_cast<int>(before.Whole("replaced_points", 0, 4850));
    r.signal_range = before.OptionalNumber("signal_range");
    return r;
  } catch (const std::invalid_argument& error) {
    fault = error.what();
    return std::nullopt;
  }
}

}  // namespace gdl
