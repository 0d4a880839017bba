// The Stressing menu: the order words are stressed in, the pronunciation, and Stop; and the
// options of the next run, which the View menu's choices of notation join.
#include "app/ActionChoices.h"
#include "app/uLexipulse.h"

namespace lexipulse {

TStressOptions TfLexipulse::ChosenOptions() const {
  TStressOptions options;
  options.Order = Chosen<TStressingOrder>(*_OrderGroup);
  options.Variant = Chosen<TVariant>(*_VariantGroup);
  options.Style = Chosen<TNotationStyle>(*_StyleGroup);
  options.Secondary = Chosen<TSecondaryStress>(*_SecondaryGroup);
  return options;
}

// The run ends at its next event pump; the result keeps the lines done by then.
void TfLexipulse::mnStopClick() { _Controller->Stop(); }

}  // namespace lexipulse
