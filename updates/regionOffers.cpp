/*
 * Matches the packages a service offers against a fixed table of regions, so that a whole region
 * can be chosen at once. offeredRegions goes through the table, looks up each region's chart,
 * terrain and tile packages by name and keeps their rows and summed sizes; regionButtonText turns
 * one result into a label. Results refer to their sources by position only: rows point into the
 * offered list and the region number into the table. They are meaningful only as long as that list
 * keeps its order.
 */
#include "regionOffers.h"

#include "humanReadableSpace.h"

namespace {

// The offer's first row of the name; -1 when it is not offered.
int offeredRowOf(const std::vector<SubscriptionDataElement>& offered, const std::string& name) {
  for (size_t i = 0; i < offered.size(); ++i) {
    if (offered[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Notes the offered ones of the names with their sizes; false when one of them is missing.
bool collectRegionRows(const std::vector<SubscriptionDataElement>& offered, const std::vector<std::string>& names,
                       std::vector<int>& rows, uint64_t& size) {
  bool all = true;
  for (const std::string& name : names) {
    const int row = offeredRowOf(offered, name);
    if (row < 0) {
      // The search goes on after a missing name, so the rows and the size cover everything that is
      // offered even when the answer is false.
      all = false;
      continue;
    }
    rows.push_back(row);
    size += offered[static_cast<size_t>(row)].spaceReq;
  }
  return all;
}

}  // namespace

// The table is built at the first call and lives until the program ends, so the returned reference
// stays valid. Package names must equal the service's names letter for letter, since they are
// looked up by plain comparison. Each region also lists the shared packages "POI-All", "Data-Rest"
// and "OSM-Rest" among its chart data; if one of these is not offered, no region is. Some country
// names contain accented letters written directly in the source, so the file's encoding has to be
// kept when it is edited.
const std::vector<RegionDefinition>& regionDefinitions() {
  static const std::vector<RegionDefinition> regions = {
      {L"Europe", {"Tiles-Europe"}, {"Terrain-Europe"}, {"POI-All", "Data-Europe", "OSM-Europe", "Data-Rest", "OSM-Rest"},
       L"Aland Island, Albania, Andorra, Armenia, Austria, Azerbaijan, Belarus, Belgium, Bosnia and Herzegovina, Bulgaria, Croatia, Cyprus, Czech Republic, Denmark, Estonia, Faroe Islands, Finland, France, Georgia, Germany, Gibraltar, Greece, Guernsey, Hungary, Iceland, Ireland, Isle of Man, Italy, Jersey, Latvia, Liechtenstein, Lithuania, Luxembourg, Malta, Monaco, Montenegro, Netherlands, North Macedonia, Norway, Poland, Portugal, Moldova, Romania, San Marino, Serbia, Slovakia, Slovenia, Spain, Svalbard, Sweden, Switzerland, Turkey, Ukraine, United Kingdom, Vatican City State"},
      {L"USA", {"Tiles-USA"}, {"Terrain-USA"}, {"POI-All", "Data-USA", "OSM-USA", "Data-Rest", "OSM-Rest"},
       L"USA, US Minor Islands, Bermuda"},
      {L"Canada", {"Tiles-Canada"}, {"Terrain-Canada"}, {"POI-All", "Data-Canada", "OSM-Canada", "Data-Rest", "OSM-Rest"},
       L"Canada, Saint Pierre and Miquelon"},
      {L"New Zealand", {"Tiles-NewZealand"}, {"Terrain-NewZealand"}, {"POI-All", "Data-NewZealand", "OSM-NewZealand", "Data-Rest", "OSM-Rest"},
       L"New Zealand"},
      {L"Australia", {"Tiles-Australia"}, {"Terrain-Australia"}, {"POI-All", "Data-Australia", "OSM-Australia", "Data-Rest", "OSM-Rest"},
       L"Australia, American Samoa, Christmas Island, Cocos (Keeling) Islands, Cook Islands, Fiji, French Polynesia, Guam, Kiribati, Marshall Islands, Micronesia, Nauru, New Caledonia, Niue, Norfolk Island, Northern Mariana Islands, Palau, Papua New Guinea, Pitcairn Islands, Samoa, Solomon Islands, Tokelau, Tonga, Tuvalu, Vanuatu, Wallis and Futuna Islands"},
      {L"Carribean", {"Tiles-Carribean"}, {"Terrain-Carribean"}, {"POI-All", "Data-Carribean", "OSM-Carribean", "Data-Rest", "OSM-Rest"},
       L"Anguilla, Antigua and Barbuda, Aruba, Bahamas, Barbados, British Virgin Islands, Cayman Islands, Cuba, Dominica, Dominican Republic, Grenada, Guadeloupe, Haiti, Jamaica, Martinique, Montserrat, Netherlands Antilles, Puerto Rico, Saint Barthelemy, Saint Kitts and Nevis, Saint Lucia, Saint Martin, Saint Vincent and the Grenadines, Trinidad and Tobago, Turks and Caicos Islands, United States Virgin Islands"},
      {L"Central America", {"Tiles-Central-America"}, {"Terrain-Central-America"}, {"POI-All", "Data-Central-America", "OSM-Central-America", "Data-Rest", "OSM-Rest"},
       L"Belize, Costa Rica, El Salvador, Guatemala, Honduras, Mexico, Nicaragua, Panama"},
      {L"East Africa", {"Tiles-East-Africa"}, {"Terrain-East-Africa"}, {"POI-All", "Data-East-Africa", "OSM-East-Africa", "Data-Rest", "OSM-Rest"},
       L"British Indian Ocean Territory, Burundi, Comoros, Djibouti, Eritrea, Ethiopia, French Southern and Antarctic Lands, Kenya, Madagascar, Mozambique, Mauritius, Malawi, Mayotte, Reunion, Rwanda, Sudan, South Sudan, Somalia, Seychelles, Tanzania, Uganda, Zambia, Zimbabwe"},
      {L"East Asia", {"Tiles-East-Asia"}, {"Terrain-East-Asia"}, {"POI-All", "Data-East-Asia", "OSM-East-Asia", "Data-Rest", "OSM-Rest"},
       L"China, Hongkong, Japan, North Korea, South Korea, Macau, Mongolia, Taiwan"},
      {L"Central Africa", {"Tiles-Central-Africa"}, {"Terrain-Central-Africa"}, {"POI-All", "Data-Central-Africa", "OSM-Central-Africa", "Data-Rest", "OSM-Rest"},
       L"Angola, Cameroon, Central African Republic, Chad, Congo, Democratic Republic of the Congo, Equatorial Guinea, Gabon, São Tomé and Príncipe"},
      {L"South America (North)", {"Tiles-South-America-North"}, {"Terrain-South-America-North"}, {"POI-All", "Data-South-America-North", "OSM-South-America-North", "Data-Rest", "OSM-Rest"},
       L"Bolivia, Brazil, Colombia, Ecuador, French Guiana, Guyana, Peru, Suriname, Venezuela"},
      {L"South America (South)", {"Tiles-South-America-South"}, {"Terrain-South-America-South"}, {"POI-All", "Data-South-America-South", "OSM-South-America-South", "Data-Rest", "OSM-Rest"},
       L"Argentina, Chile, Falkland Islands (Malvinas), Paraguay, Uruguay"},
      {L"North Africa", {"Tiles-North-Africa"}, {"Terrain-North-Africa"}, {"POI-All", "Data-North-Africa", "OSM-North-Africa", "Data-Rest", "OSM-Rest"},
       L"Algeria, Egypt, Libyan Arab Jamahiriya, Morocco, Tunisia, Western Sahara"},
      {L"Russia", {"Tiles-Russia"}, {"Terrain-Russia"}, {"POI-All", "Data-Russia", "OSM-Russia", "Data-Rest", "OSM-Rest"},
       L"Russia"},
      {L"Central Asia", {"Tiles-Central-Asia"}, {"Terrain-Central-Asia"}, {"POI-All", "Data-Central-Asia", "OSM-Central-Asia", "Data-Rest", "OSM-Rest"},
       L"Kazakhstan, Kyrgyzstan, Tajikistan, Turkmenistan, Uzbekistan"},
      {L"Southeast Asia", {"Tiles-Southeast-Asia"}, {"Terrain-Southeast-Asia"}, {"POI-All", "Data-Southeast-Asia", "OSM-Southeast-Asia", "Data-Rest", "OSM-Rest"},
       L"Brunei Darussalam, Burma, Cambodia, Indonesia, Lao People's Democratic Republic, Malaysia, Philippines, Singapore, Thailand, Timor-Leste, Vietnam"},
      {L"South Africa", {"Tiles-South-Africa"}, {"Terrain-South-Africa"}, {"POI-All", "Data-South-Africa", "OSM-South-Africa", "Data-Rest", "OSM-Rest"},
       L"Botswana, Lesotho, Namibia, South Africa, Swaziland"},
      {L"South Asia", {"Tiles-South-Asia"}, {"Terrain-South-Asia"}, {"POI-All", "Data-South-Asia", "OSM-South-Asia", "Data-Rest", "OSM-Rest"},
       L"Afghanistan, Bangladesh, Bhutan, India, Maldives, Nepal, Pakistan, Sri Lanka"},
      {L"West Africa", {"Tiles-West-Africa"}, {"Terrain-West-Africa"}, {"POI-All", "Data-West-Africa", "OSM-West-Africa", "Data-Rest", "OSM-Rest"},
       L"Benin, Burkina Faso, Cape Verde, Cote d'Ivoire, Gambia, Ghana, Guinea, Guinea-Bissau, Liberia, Mali, Mauritania, Niger, Nigeria, Saint Helena, Senegal, Sierra Leone, Togo"},
      {L"West Asia", {"Tiles-West-Asia"}, {"Terrain-West-Asia"}, {"POI-All", "Data-West-Asia", "OSM-West-Asia", "Data-Rest", "OSM-Rest"},
       L"Bahrain, Iran, Iraq, Israel, Jordan, Kuwait, Lebanon, Oman, Palestine, Qatar, Saudi Arabia, Syrian Arab Republic, United Arab Emirates, Yemen"},
  };
  return regions;
}

// Gives the regions in table order, leaving out those whose chart data is incomplete. The shared
// chart packages count in full for each region, so adding the sizes of two offers would count them
// twice.
std::vector<RegionOffer> offeredRegions(const std::vector<SubscriptionDataElement>& offered) {
  std::vector<RegionOffer> offers;
  const std::vector<RegionDefinition>& regions = regionDefinitions();
  for (size_t i = 0; i < regions.size(); ++i) {
    RegionOffer offer;
    // The position in the table is the only link back to the label and the names, so moving table
    // rows changes which region a number stands for.
    offer.region = static_cast<unsigned>(i);
    // Chart data is what a region cannot do without: a single missing chart package drops it,
    // whatever terrain or tiles are offered.
    if (!collectRegionRows(offered, regions[i].chartData, offer.chartRows, offer.chartSize)) continue;
    // The answers for terrain and tiles are not used, because a region may be offered without
    // them; what is missing simply adds no row and no size.
    collectRegionRows(offered, regions[i].terrain, offer.terrainRows, offer.terrainSize);
    collectRegionRows(offered, regions[i].tiles, offer.tilesRows, offer.tilesSize);
    // With charts of 30, terrain of 50 and no tiles offered, the total is 80.
    offer.totalSize = offer.chartSize + offer.terrainSize + offer.tilesSize;
    offers.push_back(std::move(offer));
  }
  return offers;
}

// Shows the label and then the range from the chart data alone to everything together. Both
// figures are the same when neither terrain nor tiles are offered. The region number is used as an
// index without a check, so the offer has to come from offeredRegions or hold a valid table
// position.
std::wstring regionButtonText(const RegionOffer& offer) {
  return regionDefinitions()[offer.region].label + L" (" +
         getHumanReadableSpace<wchar_t>(static_cast<double>(offer.chartSize), 1000) + L" - " +
         getHumanReadableSpace<wchar_t>(static_cast<double>(offer.totalSize), 1000) + L")";
}
