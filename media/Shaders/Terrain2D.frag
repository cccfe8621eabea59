// The map's terrain image. Each texel of layer 0 carries the height code (12000 + metres) in green
// (high byte) and blue (low byte), and the surface normal's east and north components in alpha and
// red. Heights are compared in the texture's units, metres / 255. The coloured terrain takes its
// colour from the gradient of layer 1 over the range uMinH to uMaxH, lit by lightDir, water at sea
// level; compiled with FOR_RASTER_CHART it is only the relief's shade over a chart. Terrain within
// 183 m below the aircraft (uAltitude) is tinted from red (30 m or less) to yellow.
uniform sampler2D uTextureUnit0;
uniform float uAltitude;
uniform vec3 lightDir;
#ifndef FOR_RASTER_CHART
uniform sampler2D uTextureUnit1;
uniform float uMinH;
uniform float uMaxH;
uniform float normalAlpha;
uniform float warnAlpha;
uniform vec3 uWaterColor;
uniform vec3 uMinColor;
uniform float uAmbient;
uniform float uAmbientWarnings;
#endif
varying vec2 vTextureCoord0;

// 183 m, 30 m, 153 m, 133 m and 50 m in texture units.
const float WARNING_BAND = 0.71765;
const float FULL_RED = 0.11765;
const float RED_TO_YELLOW = 0.6;
const float BLEND_START = 0.52157;
const float BLEND_SPAN = 0.19608;
// 12000 m in texture units.
const float HEIGHT_OFFSET = 47.059;

vec3 warningColour(float delta)
{
	float k = max(delta - FULL_RED, 0.0) / RED_TO_YELLOW;
	return mix(vec3(1.0, 0.0, 0.0), vec3(1.0, 1.0, 0.0), k);
}

void main()
{
	vec4 texel = texture2D(uTextureUnit0, vTextureCoord0);
	float elevation = texel.g * 256.0 + texel.b - HEIGHT_OFFSET;
	float nx = (texel.a - 0.5) * 2.0;
	float nz = (texel.r - 0.5) * 2.0;
	vec3 normal = normalize(vec3(nx, sqrt(max(1.0 - nx * nx - nz * nz, 0.0)), nz));
	float delta = max(uAltitude - elevation, 0.0);
#ifdef FOR_RASTER_CHART
	float shade = max(dot(-normalize(vec3(lightDir.x, 0.0, lightDir.z)), normal), 0.0);
	vec4 colour = vec4(shade, shade, shade, shade);
	if (delta < WARNING_BAND)
		colour = vec4(smoothstep(0.0, 1.0, max(dot(-lightDir, normal), 0.0) * warningColour(delta)), 0.5);
	gl_FragColor = colour;
#else
	if (abs(elevation) < 0.002) {
		gl_FragColor = vec4(uWaterColor, normalAlpha);
		return;
	}
	float progress = (elevation - uMinH) / (uMaxH - uMinH);
	vec4 colour = vec4(texture2D(uTextureUnit1, vec2(progress, 0.5)).rgb, normalAlpha);
	float cosL = max(dot(-lightDir, normal), 0.0);
	float brightness = uAmbient + (1.0 - uAmbient) * cosL;
	vec3 lift = (0.8 + 0.2 * brightness) * uMinColor;
	if (delta < WARNING_BAND) {
		float k2 = clamp((delta - BLEND_START) / BLEND_SPAN, 0.2, 1.0);
		colour = k2 * colour + (1.0 - k2) * vec4(warningColour(delta), warnAlpha);
		brightness = uAmbientWarnings + (1.0 - uAmbientWarnings) * cosL;
		lift = vec3(0.0);
	}
	vec3 rgb = smoothstep(0.0, 1.0, colour.rgb * brightness);
	rgb = rgb * brightness;
	gl_FragColor = vec4(lift + (1.0 - lift) * rgb, colour.a);
#endif
}
