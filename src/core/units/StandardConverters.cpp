#include "core/units/StandardConverters.h"

#include "core/units/LinearConverters.h"
#include "core/units/TemperatureConverter.h"
#include "core/units/UnitKinds.h"

namespace uvo::units {

StandardConverters::StandardConverters() {
  m_converters[UNIT_KIND_ANGLE] = std::make_shared<AngleConverter>();
  m_converters[UNIT_KIND_AREA] = std::make_shared<AreaConverter>();
  m_converters[UNIT_KIND_MASS_PER_VOL] = std::make_shared<MassPerVolumeConverter>();
  m_converters[UNIT_KIND_CONC_UNITLESS] = std::make_shared<ConcUnitlessConverter>();
  m_converters[UNIT_KIND_DENSITY] = std::make_shared<MassPerVolumeConverter>();
  m_converters[UNIT_KIND_FLOW_RATE] = std::make_shared<FlowRateConverter>();
  m_converters[UNIT_KIND_LENGTH] = std::make_shared<LengthConverter>();
  m_converters[UNIT_KIND_MASS] = std::make_shared<MassConverter>();
  m_converters[UNIT_KIND_METEOROLOGIC] = std::make_shared<MeteorologicConverter>();
  m_converters[UNIT_KIND_REVOLUTIONS] = std::make_shared<RevolutionsConverter>();
  m_converters[UNIT_KIND_STRESS] = std::make_shared<StressConverter>();
  m_converters[UNIT_KIND_TEMPERATURE] = std::make_shared<TemperatureConverter>();
  m_converters[UNIT_KIND_TIME] = std::make_shared<TimeConverter>();
  m_converters[UNIT_KIND_UNIT_FLOW_RATE] = std::make_shared<UnitFlowRateConverter>();
  m_converters[UNIT_KIND_VELOCITY] = std::make_shared<VelocityConverter>();
  m_converters[UNIT_KIND_VISCOSITY] = std::make_shared<ViscosityConverter>();
  m_converters[UNIT_KIND_VOLUME] = std::make_shared<VolumeConverter>();
  m_converters[UNIT_KIND_FORCE] = std::make_shared<ForceConverter>();
  m_converters[UNIT_KIND_FORCE_VOLUME] = std::make_shared<ForceVolumeConverter>();
  m_converters[UNIT_KIND_WEIR] = std::make_shared<WeirConverter>();
}

std::shared_ptr<StandardConverters> StandardConverters::Instance() {
  // A function-local static: built once, safely, whoever asks first.
  static const std::shared_ptr<StandardConverters> instance(new StandardConverters);
  return instance;
}

std::shared_ptr<Converter> StandardConverters::Find(int kind) const {
  const auto it = m_converters.find(kind);
  if (it == m_converters.end()) return {};
  return it->second;
}

std::shared_ptr<Converter> GetConverter(int kind) {
  return StandardConverters::Instance()->Find(kind);
}

namespace {
// Kept from start-up so the registry exists before any window does.
const std::shared_ptr<Converter> s_timeConverter = GetConverter(UNIT_KIND_TIME);
}  // namespace

}  // namespace uvo::units
