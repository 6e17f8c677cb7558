#include "restaurant/AddServer.h"

#include <nlohmann/json.hpp>

void AddServer::Start() {}
void AddServer::OnTap() {}
void AddServer::UpdateText() {}
void AddServer::Add() {}
void AddServer::DumpState(nlohmann::json& out) const { out = {{"NeedMoney", NeedMoney}}; }
