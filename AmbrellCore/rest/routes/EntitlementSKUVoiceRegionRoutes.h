#pragma once

// An application's entitlements and SKUs, a SKU's purchase discounts, and the service's voice regions:
// the rows of EndpointRoute.h.
#define AMBRELL_ENTITLEMENT_SKU_VOICE_REGION_ROUTES(ROUTE)                                                              \
  ROUTE(getEntitlements, get, none, CallersType, "applications/{1}/entitlements")                                     \
  ROUTE(getEntitlement, get, none, CallersType, "applications/{1}/entitlements/{2}")                                  \
  ROUTE(getSKUs, get, none, CallersType, "applications/{1}/skus")                                                     \
  ROUTE(consumeSKU, post, last, CallersType, "applications/{1}/entitlements/{2}/consume")                             \
  ROUTE(deleteTestEntitlement, delete_, none, void, "applications/{1}/entitlements/{2}")                              \
  ROUTE(createPurchaseDiscount, put, last, CallersType, "store/skus/{1}/discounts/{2}")                               \
  ROUTE(deletePurchaseDiscount, delete_, none, void, "store/skus/{1}/discounts/{2}")                                  \
  ROUTE(listVoiceRegions, get, none, CallersType, "voice/regions")
