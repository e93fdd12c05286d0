/*
 * Turns a leg's landing into the rate text the windows show.
 */
#include "core/landing.h"

namespace aerotrace {

std::string landingRateText(const Landing& landing) {
  return landing.landed ? std::to_string(landing.rate) + " fpm" : "-";
}

}  // namespace aerotrace
