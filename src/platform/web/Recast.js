// The browser's Recast and Detour calls (detour/*.h), carried out by the prebuilt module
// @recast-navigation/wasm, loaded before the program starts (RecastLoad.js). Objects of
// the module are kept in a table here and named by their index; arrays are copied
// between the two heaps, as the module has its own memory.
mergeInto(LibraryManager.library, {
  $Nav__deps: ['malloc', 'free'],
  $Nav: {
    objects: [null],
    Add: function (object) { Nav.objects.push(object); return Nav.objects.length - 1; },
    Get: function (id) { return Nav.objects[id]; },
    R: function () { return Module['recast']; },
    Floats: function (ptr, n) { return Array.from(HEAPF32.subarray(ptr >> 2, (ptr >> 2) + n)); },
    Ints: function (ptr, n) { return Array.from(HEAP32.subarray(ptr >> 2, (ptr >> 2) + n)); },
    Bytes: function (ptr, n) { return Array.from(HEAPU8.subarray(ptr, ptr + n)); },
    FloatArray: function (ptr, n) { var a = new (Nav.R().FloatArray)(); a.copy(Nav.Floats(ptr, n), n); return a; },
    IntArray: function (ptr, n) { var a = new (Nav.R().IntArray)(); a.copy(Nav.Ints(ptr, n), n); return a; },
    ByteArray: function (ptr, n) { var a = new (Nav.R().UnsignedCharArray)(); a.copy(Nav.Bytes(ptr, n), n); return a; },
    recast: null,
    context: null,
    Rc: function () {
      if (!Nav.recast) { Nav.recast = new (Nav.R().Recast)(); Nav.context = new (Nav.R().rcContext)(); }
      return Nav.recast;
    },
    // Objects made once and reused, as each made in the module stays in its heap until destroyed.
    scratch: null,
    Scratch: function () {
      if (!Nav.scratch) {
        var R = Nav.R();
        Nav.scratch = {
          filter: new R.dtQueryFilter(), ref: new R.UnsignedIntRef(), point: new R.Vec3(), over: new R.BoolRef(),
          params: new R.dtCrowdAgentParams(), builder: new R.DetourTileCacheBuilder(),
          compressor: new R.RecastFastLZCompressor(),
        };
      }
      return Nav.scratch;
    },
    Filter: function (include, exclude) {
      var f = Nav.Scratch().filter;
      f.setIncludeFlags(include);
      f.setExcludeFlags(exclude);
      return f;
    },
    // Results the module returns are its own; only objects made here are destroyed.
    Destroy: function (objects) { objects.forEach(function (o) { Nav.R().destroy(o); }); },
  },

  cakeshop_nav_free: function (id) {
    var o = Nav.objects[id];
    Nav.objects[id] = null;
    if (o && o.destroy) o.destroy();
  },

  // --- Recast ---------------------------------------------------------------------------
  cakeshop_nav_heightfield__deps: ['$Nav'],
  cakeshop_nav_heightfield: function () { return Nav.Add(Nav.Rc().allocHeightfield()); },
  cakeshop_nav_compact__deps: ['$Nav'],
  cakeshop_nav_compact: function () { return Nav.Add(Nav.Rc().allocCompactHeightfield()); },
  cakeshop_nav_create_heightfield__deps: ['$Nav'],
  cakeshop_nav_create_heightfield: function (id, width, height, bmin, bmax, cs, ch) {
    return Nav.Rc().createHeightfield(Nav.context, Nav.Get(id), width, height, Nav.Floats(bmin, 3), Nav.Floats(bmax, 3),
                                      cs, ch) ? 1 : 0;
  },
  cakeshop_nav_rasterize__deps: ['$Nav'],
  cakeshop_nav_rasterize: function (id, verts, vertCount, tris, areas, triCount, merge) {
    var v = Nav.FloatArray(verts, vertCount * 3);
    var t = Nav.IntArray(tris, triCount * 3);
    var a = Nav.ByteArray(areas, triCount);
    var ok = Nav.Rc().rasterizeTriangles(Nav.context, v, vertCount, t, a, triCount, Nav.Get(id), merge);
    Nav.Destroy([v, t, a]);
    return ok ? 1 : 0;
  },
  cakeshop_nav_filter_low_hanging__deps: ['$Nav'],
  cakeshop_nav_filter_low_hanging: function (id, climb) {
    Nav.Rc().filterLowHangingWalkableObstacles(Nav.context, climb, Nav.Get(id));
  },
  cakeshop_nav_filter_ledges__deps: ['$Nav'],
  cakeshop_nav_filter_ledges: function (id, height, climb) {
    Nav.Rc().filterLedgeSpans(Nav.context, height, climb, Nav.Get(id));
  },
  cakeshop_nav_filter_low_height__deps: ['$Nav'],
  cakeshop_nav_filter_low_height: function (id, height) {
    Nav.Rc().filterWalkableLowHeightSpans(Nav.context, height, Nav.Get(id));
  },
  cakeshop_nav_build_compact__deps: ['$Nav'],
  cakeshop_nav_build_compact: function (field, compact, height, climb) {
    return Nav.Rc().buildCompactHeightfield(Nav.context, height, climb, Nav.Get(field), Nav.Get(compact)) ? 1 : 0;
  },
  cakeshop_nav_mark_convex__deps: ['$Nav'],
  cakeshop_nav_mark_convex: function (compact, verts, vertCount, hmin, hmax, area) {
    var v = Nav.FloatArray(verts, vertCount * 3);
    Nav.Rc().markConvexPolyArea(Nav.context, v, vertCount, hmin, hmax, area, Nav.Get(compact));
    Nav.Destroy([v]);
  },
  cakeshop_nav_erode__deps: ['$Nav'],
  cakeshop_nav_erode: function (compact, radius) {
    return Nav.Rc().erodeWalkableArea(Nav.context, radius, Nav.Get(compact)) ? 1 : 0;
  },
  // The layers of a compact field, their count or -1; read one by one with cakeshop_nav_layer.
  cakeshop_nav_build_layers__deps: ['$Nav'],
  cakeshop_nav_build_layers: function (compact, border, height, idOut) {
    var set = Nav.Rc().allocHeightfieldLayerSet();
    if (!Nav.Rc().buildHeightfieldLayers(Nav.context, Nav.Get(compact), border, height, set)) {
      Nav.Rc().freeHeightfieldLayerSet(set);
      return -1;
    }
    HEAP32[idOut >> 2] = Nav.Add(set);
    return set.get_nlayers();
  },
  // The layer's sizes into ints (width height minx maxx miny maxy hmin hmax) and floats
  // (bmin bmax cs ch); with arrays given, its heights, areas and connections.
  cakeshop_nav_layer__deps: ['$Nav'],
  cakeshop_nav_layer: function (set, i, ints, floats, heights, areas, cons) {
    var layer = Nav.Get(set).get_layers(i);
    var n = [layer.get_width(), layer.get_height(), layer.get_minx(), layer.get_maxx(), layer.get_miny(),
             layer.get_maxy(), layer.get_hmin(), layer.get_hmax()];
    for (var k = 0; k < 8; ++k) HEAP32[(ints >> 2) + k] = n[k];
    for (var k = 0; k < 3; ++k) {
      HEAPF32[(floats >> 2) + k] = layer.get_bmin(k);
      HEAPF32[(floats >> 2) + 3 + k] = layer.get_bmax(k);
    }
    HEAPF32[(floats >> 2) + 6] = layer.get_cs();
    HEAPF32[(floats >> 2) + 7] = layer.get_ch();
    if (!heights) return;
    var size = n[0] * n[1];
    for (var c = 0; c < size; ++c) {
      HEAPU8[heights + c] = layer.get_heights(c);
      HEAPU8[areas + c] = layer.get_areas(c);
      HEAPU8[cons + c] = layer.get_cons(c);
    }
  },
  cakeshop_nav_free_layers__deps: ['$Nav'],
  cakeshop_nav_free_layers: function (set) {
    Nav.Rc().freeHeightfieldLayerSet(Nav.Get(set));
    Nav.objects[set] = null;
  },

  // --- tile cache -------------------------------------------------------------------------
  // ints: tx ty tlayer hmin hmax width height minx maxx miny maxy; floats: bmin bmax.
  // The packed layer's bytes go to a buffer of this heap (*dataOut), its size is returned.
  cakeshop_nav_build_layer__deps: ['$Nav', 'malloc'],
  cakeshop_nav_build_layer: function (ints, floats, heights, areas, cons, dataOut) {
    var R = Nav.R();
    var h = new R.dtTileCacheLayerHeader();
    var v = Nav.Ints(ints, 11);
    var f = Nav.Floats(floats, 6);
    h.set_magic(0x44544c52);
    h.set_version(1);
    h.set_tx(v[0]); h.set_ty(v[1]); h.set_tlayer(v[2]); h.set_hmin(v[3]); h.set_hmax(v[4]);
    h.set_width(v[5]); h.set_height(v[6]); h.set_minx(v[7]); h.set_maxx(v[8]); h.set_miny(v[9]); h.set_maxy(v[10]);
    for (var k = 0; k < 3; ++k) { h.set_bmin(k, f[k]); h.set_bmax(k, f[3 + k]); }
    var size = v[5] * v[6];
    var out = new R.UnsignedCharArray();
    var arrays = [Nav.ByteArray(heights, size), Nav.ByteArray(areas, size), Nav.ByteArray(cons, size)];
    var status = Nav.Scratch().builder.buildTileCacheLayer(Nav.Scratch().compressor, h, arrays[0], arrays[1],
                                                           arrays[2], out);
    Nav.Destroy(arrays.concat([h]));
    if (status & 0x80000000) { Nav.Destroy([out]); return -1; }
    var n = out.get_size();
    var data = _malloc(n);
    for (var k = 0; k < n; ++k) HEAPU8[data + k] = out.get(k);
    Nav.Destroy([out]);
    HEAP32[dataOut >> 2] = data;
    return n;
  },
  cakeshop_nav_tile_cache__deps: ['$Nav', 'malloc', 'free', 'cakeshop_nav_process'],
  cakeshop_nav_tile_cache: function (floats, ints, process) {
    var R = Nav.R();
    var p = new R.dtTileCacheParams();
    var f = Nav.Floats(floats, 9);
    var n = Nav.Ints(ints, 4);
    for (var k = 0; k < 3; ++k) p.set_orig(k, f[k]);
    p.set_cs(f[3]); p.set_ch(f[4]); p.set_walkableHeight(f[5]); p.set_walkableRadius(f[6]);
    p.set_walkableClimb(f[7]); p.set_maxSimplificationError(f[8]);
    p.set_width(n[0]); p.set_height(n[1]); p.set_maxTiles(n[2]); p.set_maxObstacles(n[3]);
    // Each tile built asks the game's own mesh process for its polygons' areas and flags.
    var meshProcess = new R.TileCacheMeshProcess();
    // The module hands over its arrays as array objects: their first field is the data.
    meshProcess.process = function (paramsPtr, areasArray, flagsArray) {
      var count = R.wrapPointer(paramsPtr, R.dtNavMeshCreateParams).get_polyCount();
      var areasPtr = R.HEAPU32[areasArray >> 2];
      var flagsPtr = R.HEAPU32[flagsArray >> 2];
      var areas = _malloc(count);
      var flags = _malloc(count * 2);
      HEAPU8.set(R.HEAPU8.subarray(areasPtr, areasPtr + count), areas);
      HEAPU16.set(R.HEAPU16.subarray(flagsPtr >> 1, (flagsPtr >> 1) + count), flags >> 1);
      _cakeshop_nav_process(process, count, areas, flags);
      R.HEAPU8.set(HEAPU8.subarray(areas, areas + count), areasPtr);
      R.HEAPU16.set(HEAPU16.subarray(flags >> 1, (flags >> 1) + count), flagsPtr >> 1);
      _free(areas);
      _free(flags);
    };
    var cache = new R.TileCache();
    if (!cache.init(p, new R.RecastLinearAllocator(32000), new R.RecastFastLZCompressor(), meshProcess)) return 0;
    cache.keep = meshProcess;
    return Nav.Add(cache);
  },
  cakeshop_nav_add_tile__deps: ['$Nav'],
  // With DT_COMPRESSEDTILE_FREE_DATA the cache owns the array's bytes from then on, so the
  // array is not destroyed.
  cakeshop_nav_add_tile: function (cache, data, size, flags) {
    var result = Nav.Get(cache).addTile(Nav.ByteArray(data, size), flags);
    return result.get_status() >>> 0;
  },
  cakeshop_nav_build_tiles_at__deps: ['$Nav'],
  cakeshop_nav_build_tiles_at: function (cache, tx, ty, mesh) {
    return Nav.Get(cache).buildNavMeshTilesAt(tx, ty, Nav.Get(mesh)) >>> 0;
  },
  cakeshop_nav_add_box__deps: ['$Nav'],
  cakeshop_nav_add_box: function (cache, center, half, yaw) {
    var R = Nav.R();
    var c = Nav.Floats(center, 3);
    var h = Nav.Floats(half, 3);
    var at = new R.Vec3(c[0], c[1], c[2]);
    var extent = new R.Vec3(h[0], h[1], h[2]);
    var result = Nav.Get(cache).addBoxObstacle(at, extent, yaw);
    var status = result.get_status() >>> 0;
    Nav.Destroy([at, extent]);
    return status;
  },
  cakeshop_nav_update__deps: ['$Nav'],
  cakeshop_nav_update: function (cache, mesh, upToDate) {
    var result = Nav.Get(cache).update(Nav.Get(mesh));
    if (upToDate) HEAPU8[upToDate] = result.get_upToDate() ? 1 : 0;
    return result.get_status() >>> 0;
  },

  // --- navigation mesh and queries ------------------------------------------------------------
  cakeshop_nav_mesh__deps: ['$Nav'],
  cakeshop_nav_mesh: function (floats, maxTiles, maxPolys) {
    var R = Nav.R();
    var p = new R.dtNavMeshParams();
    var f = Nav.Floats(floats, 5);
    for (var k = 0; k < 3; ++k) p.set_orig(k, f[k]);
    p.set_tileWidth(f[3]); p.set_tileHeight(f[4]); p.set_maxTiles(maxTiles); p.set_maxPolys(maxPolys);
    var mesh = new R.NavMesh();
    if (!mesh.initTiled(p)) return 0;
    return Nav.Add(mesh);
  },
  cakeshop_nav_max_tiles__deps: ['$Nav'],
  cakeshop_nav_max_tiles: function (mesh) { return Nav.Get(mesh).getMaxTiles(); },
  // The tile in slot i: its polygon and vertex counts into counts, -1 for an empty slot;
  // with arrays given, its polygons (dtPoly's layout, 16 bytes) and vertices.
  cakeshop_nav_tile__deps: ['$Nav'],
  cakeshop_nav_tile: function (mesh, i, counts, polys, verts) {
    var tile = Nav.Get(mesh).getTile(i);
    var header = tile.get_header();
    if (!header || Nav.R().getPointer(header) === 0) return -1;
    var polyCount = header.get_polyCount();
    var vertCount = header.get_vertCount();
    HEAP32[counts >> 2] = polyCount;
    HEAP32[(counts >> 2) + 1] = vertCount;
    if (polys) {
      for (var p = 0; p < polyCount; ++p) {
        var poly = tile.get_polys(p);
        var at = polys + p * 16;
        for (var v = 0; v < 6; ++v) HEAPU16[(at >> 1) + v] = poly.get_verts(v);
        HEAPU16[(at >> 1) + 6] = poly.get_flags();
        HEAPU8[at + 14] = poly.get_vertCount();
        HEAPU8[at + 15] = poly.get_areaAndtype();
      }
      for (var k = 0; k < vertCount * 3; ++k) HEAPF32[(verts >> 2) + k] = tile.get_verts(k);
    }
    return Nav.Get(mesh).getPolyRefBase(tile) >>> 0;
  },
  cakeshop_nav_query__deps: ['$Nav'],
  cakeshop_nav_query: function (mesh, maxNodes) {
    var query = new (Nav.R().NavMeshQuery)();
    if (query.init(Nav.Get(mesh), maxNodes) & 0x80000000) return 0;
    return Nav.Add(query);
  },
  cakeshop_nav_nearest__deps: ['$Nav'],
  cakeshop_nav_nearest: function (query, center, half, include, exclude, refOut, pointOut) {
    var scratch = Nav.Scratch();
    var ref = scratch.ref;
    var point = scratch.point;
    var over = scratch.over;
    var status = Nav.Get(query).findNearestPoly(Nav.Floats(center, 3), Nav.Floats(half, 3),
                                                Nav.Filter(include, exclude), ref, point, over) >>> 0;
    HEAPU32[refOut >> 2] = ref.get_value();
    if (ref.get_value()) {
      HEAPF32[pointOut >> 2] = point.get_x();
      HEAPF32[(pointOut >> 2) + 1] = point.get_y();
      HEAPF32[(pointOut >> 2) + 2] = point.get_z();
    }
    return status;
  },

  // --- crowd ------------------------------------------------------------------------------
  $NavAgentParams__deps: ['$Nav'],
  $NavAgentParams: function (f, bytes) {
    var p = Nav.Scratch().params;
    var v = Nav.Floats(f, 7);
    p.set_radius(v[0]); p.set_height(v[1]); p.set_maxAcceleration(v[2]); p.set_maxSpeed(v[3]);
    p.set_collisionQueryRange(v[4]); p.set_pathOptimizationRange(v[5]); p.set_separationWeight(v[6]);
    p.set_updateFlags(HEAPU8[bytes]); p.set_obstacleAvoidanceType(HEAPU8[bytes + 1]);
    p.set_queryFilterType(HEAPU8[bytes + 2]);
    return p;
  },
  cakeshop_nav_crowd__deps: ['$Nav'],
  cakeshop_nav_crowd: function (maxAgents, maxRadius, mesh) {
    var crowd = new (Nav.R().dtCrowd)();
    if (!crowd.init(maxAgents, maxRadius, Nav.Get(mesh).getNavMesh())) return 0;
    return Nav.Add(crowd);
  },
  cakeshop_nav_crowd_add__deps: ['$Nav', '$NavAgentParams'],
  cakeshop_nav_crowd_add: function (crowd, pos, floats, bytes) {
    return Nav.Get(crowd).addAgent(Nav.Floats(pos, 3), NavAgentParams(floats, bytes));
  },
  cakeshop_nav_crowd_params__deps: ['$Nav', '$NavAgentParams'],
  cakeshop_nav_crowd_params: function (crowd, i, floats, bytes) {
    Nav.Get(crowd).updateAgentParameters(i, NavAgentParams(floats, bytes));
  },
  cakeshop_nav_crowd_remove__deps: ['$Nav'],
  cakeshop_nav_crowd_remove: function (crowd, i) { Nav.Get(crowd).removeAgent(i); },
  cakeshop_nav_crowd_request__deps: ['$Nav'],
  cakeshop_nav_crowd_request: function (crowd, i, ref, pos) {
    return Nav.Get(crowd).requestMoveTarget(i, ref >>> 0, Nav.Floats(pos, 3)) ? 1 : 0;
  },
  cakeshop_nav_crowd_reset__deps: ['$Nav'],
  cakeshop_nav_crowd_reset: function (crowd, i) { return Nav.Get(crowd).resetMoveTarget(i) ? 1 : 0; },
  // The agent's state, target state, neighbour count (at most Detour's 6) and corner
  // count (at most 4) into bytes; its position, velocity and corners into floats.
  cakeshop_nav_crowd_agent__deps: ['$Nav'],
  cakeshop_nav_crowd_agent: function (crowd, i, bytes, floats) {
    var agent = Nav.Get(crowd).getAgent(i);
    HEAPU8[bytes] = agent.get_state();
    HEAPU8[bytes + 1] = agent.get_targetState();
    HEAPU8[bytes + 2] = agent.get_nneis();
    var corners = agent.get_ncorners();
    HEAPU8[bytes + 3] = corners;
    for (var k = 0; k < 3; ++k) {
      HEAPF32[(floats >> 2) + k] = agent.get_npos(k);
      HEAPF32[(floats >> 2) + 3 + k] = agent.get_vel(k);
    }
    for (var c = 0; c < corners * 3; ++c) HEAPF32[(floats >> 2) + 6 + c] = agent.get_cornerVerts(c);
  },
  // The velocity sampling: its six weights and times into floats, grid and rounds into bytes.
  cakeshop_nav_crowd_avoidance__deps: ['$Nav'],
  cakeshop_nav_crowd_avoidance: function (crowd, idx, floats, bytes) {
    var a = Nav.Get(crowd).getObstacleAvoidanceParams(idx);
    var f = floats >> 2;
    HEAPF32[f] = a.get_velBias(); HEAPF32[f + 1] = a.get_weightDesVel(); HEAPF32[f + 2] = a.get_weightCurVel();
    HEAPF32[f + 3] = a.get_weightSide(); HEAPF32[f + 4] = a.get_weightToi(); HEAPF32[f + 5] = a.get_horizTime();
    HEAPU8[bytes] = a.get_gridSize(); HEAPU8[bytes + 1] = a.get_adaptiveDivs();
    HEAPU8[bytes + 2] = a.get_adaptiveRings(); HEAPU8[bytes + 3] = a.get_adaptiveDepth();
  },
  cakeshop_nav_crowd_set_avoidance__deps: ['$Nav'],
  cakeshop_nav_crowd_set_avoidance: function (crowd, idx, floats, bytes) {
    var c = Nav.Get(crowd);
    var a = c.getObstacleAvoidanceParams(idx);
    var v = Nav.Floats(floats, 6);
    a.set_velBias(v[0]); a.set_weightDesVel(v[1]); a.set_weightCurVel(v[2]);
    a.set_weightSide(v[3]); a.set_weightToi(v[4]); a.set_horizTime(v[5]);
    a.set_gridSize(HEAPU8[bytes]); a.set_adaptiveDivs(HEAPU8[bytes + 1]);
    a.set_adaptiveRings(HEAPU8[bytes + 2]); a.set_adaptiveDepth(HEAPU8[bytes + 3]);
    c.setObstacleAvoidanceParams(idx, a);
  },
  cakeshop_nav_crowd_update__deps: ['$Nav'],
  cakeshop_nav_crowd_update: function (crowd, dt, include, exclude) {
    var c = Nav.Get(crowd);
    var filter = c.getEditableFilter(0);
    filter.setIncludeFlags(include);
    filter.setExcludeFlags(exclude);
    c.update(dt, null);
  },
});
